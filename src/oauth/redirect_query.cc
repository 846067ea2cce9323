/*
 * Pulls the redirect's code, state and error out of a raw HTTP request by taking the target from
 * the first line and parsing its query. The request is first passed through repaired_utf8, and the
 * fields are parsed from that text.
 */
#include "oauth/redirect_query.h"

#include <algorithm>

#include "platform/text/ascii.h"
#include "platform/text/utf8.h"
#include "platform/uri/form_query.h"

namespace mail::oauth {
namespace {

// The second blank-separated word of the request's first line.
std::string_view request_target(std::string_view request) {
  // The line ends at the first CR or LF. If there is neither, the whole request is taken as the
  // line.
  std::string_view line = orvo::text::trim_leading_blanks(request.substr(0, request.find_first_of("\r\n")));
  // Drops the method. min turns a missing blank (npos) into the full length, which leaves the line
  // empty.
  line.remove_prefix(std::min(line.size(), line.find_first_of(" \t")));
  line = orvo::text::trim_leading_blanks(line);
  // Example: "GET /oauth?code=x&state=y HTTP/1.1" gives "/oauth?code=x&state=y".
  return line.substr(0, line.find_first_of(" \t"));
}

}  // namespace

RedirectQuery read_redirect_query(std::string_view request) {
  const std::string text = orvo::text::repaired_utf8(request);
  const std::string_view target = request_target(text);
  const auto question = target.find('?');
  RedirectQuery query;
  if (question == std::string_view::npos) return query;
  for (orvo::uri::FormField& field : orvo::uri::parse_form_query(target.substr(question + 1))) {
    // A later field overwrites an earlier one, so the last repeat wins, and keys other than these
    // three are ignored.
    if (field.key == "code") query.code = std::move(field.value);
    if (field.key == "state") query.state = std::move(field.value);
    if (field.key == "error") query.error = std::move(field.value);
  }
  return query;
}

}  // namespace mail::oauth
