/*
 * Rewrites text so that each CR, LF or CRLF becomes exactly one CRLF, copying every other byte as
 * it is.
 */
#include "engine/smtp/crlf_lines.h"

namespace mail::engine::smtp {

std::string with_crlf_line_breaks(std::string_view text) {
  std::string canonical;
  canonical.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') {
      canonical += text[i];
      continue;
    }
    canonical += "\r\n";
    // A CR directly followed by LF is one break, so its LF is skipped: "a\r\nb" stays "a\r\nb"
    // rather than gaining a blank line.
    if (text.substr(i, 2) == "\r\n") ++i;
  }
  return canonical;
}

}  // namespace mail::engine::smtp
