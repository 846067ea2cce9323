/*
 * Pulls the IMAP and SMTP servers and the provider's display name out of an autoconfiguration
 * document by searching for tags. server_block finds the first start tag of an element that
 * carries a quoted type and returns its content up to the next closing tag. element_text reads
 * single child values from that content, and read_server turns them into a host, port, TLS switch
 * and OAuth switch. ForwardFinder keeps the repeated searches for ">" and the quoted type from
 * rescanning text already passed, so the whole search stays linear.
 */
#include "autoconfig/autoconfig_document.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "platform/text/ascii.h"

namespace mail::autoconfig {
namespace {

using orvo::text::equals_ignoring_ascii_case;

constexpr std::size_t npos = std::string_view::npos;

// Built fresh for each lookup; both element_text and server_block search for it from the end of
// the start tag.
std::string closing_tag(std::string_view name) { return "</" + std::string(name) + ">"; }

// The trimmed text between the first "<name>" and the next "</name>".
std::optional<std::string_view> element_text(std::string_view text, std::string_view name) {
  const std::string opening = "<" + std::string(name) + ">";
  const std::size_t start = text.find(opening);
  if (start == npos) return std::nullopt;
  const std::size_t content = start + opening.size();
  const std::size_t end = text.find(closing_tag(name), content);
  if (end == npos) return std::nullopt;
  return orvo::text::trim_blanks(text.substr(content, end - content));
}

// Finds `needle` at or after a position that only ever moves forward, remembering
// the last hit, so that asking again for every candidate tag does not rescan the text.
class ForwardFinder {
 public:
  ForwardFinder(std::string_view text, std::string needle) : text_(text), needle_(std::move(needle)) {}

  // Rescans only when nothing was searched yet or the remembered hit lies before `from`. Each
  // rescan starts past the previous hit, so the scanned stretches never overlap. Example: with
  // needle ">" in "<a x><a y>", from 2 finds 4; from 7 rescans and finds 9. A miss (npos) is kept
  // for good, which is right only because `from` never decreases.
  std::size_t next_from(std::size_t from) {
    if (!found_ || (*found_ != npos && *found_ < from)) found_ = text_.find(needle_, from);
    return *found_;
  }

 private:
  std::string_view text_;
  std::string needle_;
  std::optional<std::size_t> found_;
};

// The characters that may follow a tag name, so that "<incomingServers>" is not taken for
// "<incomingServer".
bool ends_tag_name(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '/' || c == '>'; }

// The content of the first element `name` whose start tag holds `type` in double or
// single quotes (any start tag when `type` is empty), up to the next "</name>".
std::optional<std::string_view> server_block(std::string_view text, std::string_view name, std::string_view type) {
  const std::string opening = "<" + std::string(name);
  const std::string quoted(type);
  // The three finders share one forward-moving position per needle across all candidate start tags
  // in the loop below.
  ForwardFinder tag_end(text, ">");
  ForwardFinder double_quoted(text, "\"" + quoted + "\"");
  ForwardFinder single_quoted(text, "'" + quoted + "'");
  for (std::size_t start = text.find(opening); start != npos; start = text.find(opening, start + 1)) {
    const std::size_t after_name = start + opening.size();
    // A match that is only the prefix of a longer tag name, or that runs into the end of the text,
    // is skipped and the search goes on.
    if (after_name >= text.size() || !ends_tag_name(text[after_name])) continue;
    const std::size_t end = tag_end.next_from(after_name);
    if (end == npos) return std::nullopt;  // no later start tag can be closed either
    // The quoted type counts only between the tag name and the tag's ">", so a type named in some
    // later element does not qualify this one. Example: in <incomingServer type="imap">, the hit
    // of "\"imap\"" lies before the ">".
    const bool typed =
        type.empty() || double_quoted.next_from(after_name) < end || single_quoted.next_from(after_name) < end;
    if (!typed) continue;
    // The content runs to the first closing tag after the start tag. Nothing after it is looked
    // at.
    const std::size_t close = text.find(closing_tag(name), end + 1);
    if (close == npos) return std::nullopt;
    return text.substr(end + 1, close - end - 1);
  }
  return std::nullopt;
}

// Yields 0 for anything but a whole decimal number from 0 to 65535. For example "993" gives 993,
// while "99a", "70000" and "" all give 0.
std::uint16_t port_number(std::string_view text) {
  std::uint16_t port = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  return error == std::errc() && end == text.data() + text.size() ? port : 0;
}

struct Server {
  std::string host;
  std::uint16_t port = 0;
  bool tls = false;
  bool oauth = false;
};

// Missing children give an empty host and port 0. Only the host is required, and
// parse_autoconfig_document checks that.
Server read_server(std::string_view block) {
  const std::string_view socket_type = element_text(block, "socketType").value_or("");
  const std::string authentication = orvo::text::ascii_lowered(element_text(block, "authentication").value_or(""));
  // TLS is on for any socket type except none, PLAIN or NONE, so both "SSL" and "STARTTLS" count.
  // OAuth is recognised by substring, so "OAuth2" matches.
  return {.host = std::string(element_text(block, "hostname").value_or("")),
          .port = port_number(element_text(block, "port").value_or("")),
          .tls = !(socket_type.empty() || equals_ignoring_ascii_case(socket_type, "PLAIN") ||
                   equals_ignoring_ascii_case(socket_type, "NONE")),
          .oauth = authentication.find("oauth") != std::string::npos};
}

std::optional<std::string> provider_display_name(std::string_view text) {
  // An empty type accepts any start tag, such as one carrying an id attribute. An empty
  // displayName gives no name, which leaves the account's own name untouched later.
  const auto provider = server_block(text, "emailProvider", "");
  if (!provider) return std::nullopt;
  const auto name = element_text(*provider, "displayName");
  if (!name || name->empty()) return std::nullopt;
  return std::string(*name);
}

}  // namespace

// Both servers must be found and both must have a host; a port of 0 is still accepted. OAuth is
// wanted when either server asks for it.
std::optional<DiscoveredSettings> parse_autoconfig_document(std::string_view text) {
  const auto incoming = server_block(text, "incomingServer", "imap");
  const auto outgoing = server_block(text, "outgoingServer", "smtp");
  if (!incoming || !outgoing) return std::nullopt;
  const Server imap = read_server(*incoming);
  const Server smtp = read_server(*outgoing);
  if (imap.host.empty() || smtp.host.empty()) return std::nullopt;
  return DiscoveredSettings{.imap_host = imap.host,
                            .smtp_host = smtp.host,
                            .display_name = provider_display_name(text),
                            .imap_port = imap.port,
                            .smtp_port = smtp.port,
                            .imap_tls = imap.tls,
                            .smtp_tls = smtp.tls,
                            .oauth = imap.oauth || smtp.oauth};
}

}  // namespace mail::autoconfig
