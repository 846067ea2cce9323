/*
 * Flattens UTF-8 text to one line, code point by code point: line feeds, tabs and lone carriage
 * returns become spaces, a carriage return that opens a CRLF pair does not, and control characters
 * are dropped.
 */
#include "platform/ui/single_line_text.h"

#include "platform/text/character_class.h"
#include "platform/text/utf8.h"

namespace orvo::ui {

std::string single_line_text(std::string_view raw) {
  std::string line;
  line.reserve(raw.size());
  while (!raw.empty()) {
    // Tested before the pop, because the pop consumes the carriage return.
    const bool crlf = raw.starts_with("\r\n");
    const char32_t c = text::pop_code_point(raw);
    if (c == '\n' || c == '\t' || (c == '\r' && !crlf)) {
      line += ' ';
    } else if (!text::is_control_character(c)) {
      text::append_code_point(line, c);
    }
  }
  return line;
}

}  // namespace orvo::ui
