/*
 * Turns a name reported for a file into one fit to keep or to suggest. Both functions take the
 * part after the last slash or backslash, drop control characters and trim white space, and fall
 * back to "attachment" when nothing usable is left. Staged names are capped in characters, and
 * suggested save names in encoded bytes.
 */
#include "compose/attachment_name.h"

#include <algorithm>
#include <cstddef>

#include "message/attachment_rules.h"
#include "platform/text/character_class.h"
#include "platform/text/utf8.h"

namespace mail::compose {
namespace {

namespace text = orvo::text;

constexpr std::size_t max_suggested_bytes = 240;

std::string_view last_component(std::string_view path) {
  // Either separator counts, so "dir/a.pdf" and "dir\a.pdf" both give "a.pdf", and a trailing
  // separator leaves an empty name.
  const std::size_t separator = path.find_last_of("/\\");
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::string or_attachment(std::string name) {
  return name.empty() || name == "." || name == ".." ? "attachment" : name;
}

}  // namespace

// Bytes that are not UTF-8 become U+FFFD, so that the name stays readable and every
// record made from it holds valid text.
std::string staged_file_name(std::string_view reported_name) {
  std::u32string kept = text::decode_utf8(last_component(reported_name));
  std::erase_if(kept, text::is_control_character);
  // The cap counts code points and comes before trimming, so white space at the cut end is trimmed
  // away and the name can end shorter than the cap.
  kept.resize(std::min(kept.size(), message::max_attachment_name_characters));
  return or_attachment(text::encode_utf8(text::trim_white_space(kept)));
}

std::string suggested_save_name(std::string_view filename) {
  const std::u32string characters = text::decode_utf8(last_component(filename));
  std::string kept;
  for (const char32_t character : text::trim_white_space(characters)) {
    if (text::is_control_character(character)) continue;
    const std::size_t kept_size = kept.size();
    text::append_code_point(kept, character);
    // Each code point is appended whole and taken back if it passes 240 bytes, so no character is
    // split: at 239 bytes, a two-byte character would make 241 and the name stops at 239.
    if (kept.size() > max_suggested_bytes) {
      kept.resize(kept_size);
      break;
    }
  }
  return or_attachment(std::move(kept));
}

}  // namespace mail::compose
