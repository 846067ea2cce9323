/*
 * Checks and repairs attachment metadata: names, MIME types, sizes and the content ids that tie a
 * draft to the content store. The is_valid_* functions and has_valid_metadata only accept or
 * refuse. received_attachment_name and cleaned_attachment_type instead turn any sender's value
 * into one that passes, with fixed defaults as the last resort. Names are counted as decoded
 * Unicode characters, types as ASCII bytes.
 */
#include "message/attachment_rules.h"

#include <algorithm>

#include "platform/text/ascii.h"
#include "platform/text/character_class.h"
#include "platform/text/utf8.h"

namespace mail::message {
namespace {

// A content id's key is accepted only with exactly this many hexadecimal digits.
constexpr std::size_t store_key_length = 64;
// An extension longer than this, dot included, is cut along with the stem instead of being kept.
constexpr std::size_t max_kept_extension_characters = 16;
constexpr std::string_view unnamed_attachment = "attachment.bin";

bool is_name_character(char32_t c) { return c != '/' && c != '\\' && !orvo::text::is_control_character(c); }

// The range starts at '!', so a space is refused along with quotes and backslashes.
bool is_type_character(char c) { return c >= '!' && c <= '~' && c != '"' && c != '\\'; }

// "text/" and "/plain" fail. Only the first slash and the last character are looked at, so "a/b/c"
// passes.
bool has_both_sides_of_a_slash(std::string_view type) {
  const std::size_t slash = type.find('/');
  return slash != std::string_view::npos && slash != 0 && type.back() != '/';
}

// Marks and embeddings that reorder the text around them without being seen.
bool is_bidirectional_control(char32_t c) {
  return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F || c == 0x061C;
}

bool disguises_a_name(char32_t c) { return orvo::text::is_control_character(c) || is_bidirectional_control(c); }

std::string_view last_path_component(std::string_view path) {
  const std::size_t separator = path.find_last_of("/\\");
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

// The extension says what opens the file, so a name too long loses the end of its stem.
std::u32string shortened_name(std::u32string_view name) {
  if (name.size() <= max_attachment_name_characters) return std::u32string(name);
  const std::size_t dot = name.rfind(U'.');
  // For example, a 200-character name ending ".pdf" has its dot at 196. Since 200 - 196 = 4 ≤ 16,
  // it keeps ".pdf" after 176 stem characters.
  const bool keeps_extension = dot != std::u32string_view::npos && name.size() - dot <= max_kept_extension_characters;
  const std::u32string_view extension = keeps_extension ? name.substr(dot) : std::u32string_view();
  return std::u32string(name.substr(0, max_attachment_name_characters - extension.size())) + std::u32string(extension);
}

bool is_hex_digit(char c) { return orvo::text::ascii_hex_digit_value(c).has_value(); }

}  // namespace

std::string attachment_content_id(std::string_view store_key) {
  return std::string(attachment_content_id_prefix) + std::string(store_key);
}

std::optional<std::string> attachment_store_key(std::string_view content_id) {
  if (!content_id.starts_with(attachment_content_id_prefix)) return std::nullopt;
  const std::string_view key = content_id.substr(attachment_content_id_prefix.size());
  // Either case is accepted, but the returned key is lowered, so both spellings reach one stored
  // file.
  if (key.size() != store_key_length || !std::ranges::all_of(key, is_hex_digit)) return std::nullopt;
  return orvo::text::ascii_lowered(key);
}

bool is_valid_attachment_name(std::string_view name) {
  if (name.empty() || !orvo::text::is_valid_utf8(name)) return false;
  const std::u32string characters = orvo::text::decode_utf8(name);
  return characters.size() <= max_attachment_name_characters && std::ranges::all_of(characters, is_name_character);
}

std::string received_attachment_name(std::string_view sent_name) {
  std::u32string characters = orvo::text::decode_utf8(last_path_component(sent_name));
  // These are removed after the path is cut but before trimming and shortening, so the length
  // limit counts only characters that remain.
  std::erase_if(characters, disguises_a_name);
  std::string name = orvo::text::encode_utf8(shortened_name(orvo::text::trim_white_space(characters)));
  // "." and ".." are treated like an empty name.
  return name.empty() || name == "." || name == ".." ? std::string(unnamed_attachment) : name;
}

bool is_valid_attachment_type(std::string_view type) {
  return type.size() <= max_attachment_type_length && has_both_sides_of_a_slash(type) &&
         std::ranges::all_of(type, is_type_character);
}

std::string cleaned_attachment_type(std::string_view type) {
  std::string kept;
  // Characters are dropped rather than refused. For example, " text/ plain " trims to "text/
  // plain", and dropping the blank leaves "text/plain".
  for (const char c : orvo::text::trim_blanks(type)) {
    if (is_type_character(c) && kept.size() < max_attachment_type_length) kept += c;
  }
  return has_both_sides_of_a_slash(kept) ? kept : "application/octet-stream";
}

bool has_valid_metadata(const DraftAttachment& attachment) {
  return is_valid_attachment_name(attachment.filename) && is_valid_attachment_type(attachment.mime) &&
         attachment.size <= max_attachment_size;
}

}  // namespace mail::message
