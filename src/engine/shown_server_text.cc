/*
 * Walks the text one code point at a time, replacing control characters and direction controls
 * with '?'. It stops at the 200th character with an ellipsis when more characters follow.
 */
#include "engine/shown_server_text.h"

#include "platform/text/character_class.h"
#include "platform/text/utf8.h"

namespace mail::engine {
namespace {

// Embeddings, overrides and isolates: invisible, yet they reorder the text around them.
constexpr bool is_direction_control(char32_t c) { return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069); }

bool holds_more_than_one_character(std::string_view text) {
  if (!text.empty()) orvo::text::pop_code_point(text);
  return !text.empty();
}

}  // namespace

std::string shown_server_text(std::string_view text) {
  std::string shown;
  for (std::size_t characters = 0; !text.empty(); ++characters) {
    // At the 200th position the ellipsis is used only if two or more characters remain. When
    // exactly one is left it is shown itself, so a text of exactly 200 characters is kept whole.
    if (characters + 1 == max_shown_server_text && holds_more_than_one_character(text)) {
      shown += "\u2026";
      break;
    }
    const char32_t c = orvo::text::pop_code_point(text);
    const bool masked = orvo::text::is_control_character(c) || is_direction_control(c);
    orvo::text::append_code_point(shown, masked ? U'?' : c);
  }
  return shown;
}

}  // namespace mail::engine
