/*
 * Reads the names from a CAPABILITY response code and looks up a name among them without regard to
 * ASCII case.
 */
#include "engine/imap/capabilities.h"

#include <algorithm>
#include <string>

#include "platform/text/ascii.h"

namespace mail::engine::imap {

std::optional<Capabilities> capabilities_in(const StatusResponse& status) {
  // Any other code, or no code at all, means the response says nothing about capabilities.
  if (!status.code || status.code->name != "CAPABILITY") return std::nullopt;
  Capabilities capabilities;
  std::string_view rest = status.code->arguments;
  // Splits on single blanks and skips the empty pieces that doubled blanks leave, e.g. "IMAP4rev1
  // MOVE" gives two names.
  while (!rest.empty()) {
    const std::size_t blank = rest.find(' ');
    const std::string_view name = rest.substr(0, blank);
    if (!name.empty()) capabilities.names.emplace_back(name);
    rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
  }
  return capabilities;
}

bool has_capability(const Capabilities& capabilities, std::string_view name) {
  return std::ranges::any_of(capabilities.names,
                             [name](const std::string& offered) { return orvo::text::equals_ignoring_ascii_case(offered, name); });
}

}  // namespace mail::engine::imap
