#include "doc/text_normalization.h"

#include <algorithm>

#include "platform/text/character_class.h"
#include "platform/text/utf8.h"

namespace mail::doc {
namespace {

bool is_kept(char32_t c, TextMode mode) {
  return !orvo::text::is_control_character(c) ||
         (mode == TextMode::MultiLine && (c == '\t' || c == '\n' || c == '\r'));
}

}  // namespace

// Control characters go before the ends are trimmed, so that white space hidden
// behind one (" \x01 ") does not survive as the whole text.
std::string normalize_text(std::string_view text, std::size_t max_characters, TextMode mode) {
  std::u32string characters = orvo::text::decode_utf8(text);
  std::erase_if(characters, [mode](char32_t c) { return !is_kept(c, mode); });
  return orvo::text::encode_utf8(orvo::text::trim_white_space(characters).substr(0, max_characters));
}

}  // namespace mail::doc
