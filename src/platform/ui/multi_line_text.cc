/*
 * Rebuilds raw input for a multi-line field code point by code point, normalising line breaks and
 * dropping control characters.
 */
#include "platform/ui/multi_line_text.h"

#include "platform/text/character_class.h"
#include "platform/text/utf8.h"

namespace orvo::ui {

std::string multi_line_text(std::string_view raw) {
  std::string text;
  text.reserve(raw.size());
  while (!raw.empty()) {
    // Skipping the CR of a CR LF pair leaves only the LF, so the pair gives one newline.
    if (raw.starts_with("\r\n")) raw.remove_prefix(1);
    const char32_t c = text::pop_code_point(raw);
    if (c == '\r' || c == '\n') {
      text += '\n';
    } else if (c == '\t' || !text::is_control_character(c)) {
      text::append_code_point(text, c);
    }
  }
  return text;
}

}  // namespace orvo::ui
