/*
 * Splits raw UTF-8 into lines of code points: \n, \r, \r\n and the Unicode line and paragraph
 * separators each start a new line, tabs become spaces, and other control characters are dropped.
 * The result always holds at least one line; "a\r\nb\n" gives "a", "b" and an empty line.
 */
#include "editor/text_lines.h"

#include "platform/text/character_class.h"
#include "platform/text/utf8.h"

namespace mail::editor {
namespace {

constexpr char32_t line_separator = 0x2028;
constexpr char32_t paragraph_separator = 0x2029;

bool ends_line(char32_t c) { return c == '\n' || c == '\r' || c == line_separator || c == paragraph_separator; }

}  // namespace

std::vector<std::u32string> text_lines(std::string_view raw) {
  std::vector<std::u32string> lines(1);
  while (!raw.empty()) {
    const bool crlf = raw.starts_with("\r\n");
    const char32_t c = orvo::text::pop_code_point(raw);
    // The '\n' of a "\r\n" pair is skipped after the '\r', so the pair makes one break.
    if (crlf) raw.remove_prefix(1);
    if (ends_line(c)) {
      lines.emplace_back();
    } else if (c == '\t') {
      lines.back() += U' ';
    } else if (!orvo::text::is_control_character(c)) {
      lines.back() += c;
    }
  }
  return lines;
}

}  // namespace mail::editor
