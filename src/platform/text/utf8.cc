/*
 * Decodes and encodes UTF-8 one code point at a time. Every malformed byte comes back as U+FFFD
 * with length 1, so callers advance by one byte and resume. Validation, repair, whole-string
 * decoding and counting are all built on decode_code_point and append_code_point. utf8_prefix cuts
 * text back to a character boundary.
 */
#include "platform/text/utf8.h"

#include <algorithm>
#include <array>

namespace orvo::text {
namespace {

// The single value every failure returns; is_malformed recognises it by its length of 1.
constexpr DecodedCodePoint malformed{replacement_character, 1};

// A real U+FFFD takes three bytes, so it is never mistaken for a malformed byte.
bool is_malformed(DecodedCodePoint decoded) {
  return decoded.length == malformed.length && decoded.code_point == malformed.code_point;
}

// The length of the sequence a lead byte opens; 0 for bytes that cannot open one
// (continuations, and leads of overlong or out-of-range forms).
std::size_t sequence_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 could only open overlong two-byte forms, so they are rejected here. Overlong
  // three- and four-byte forms are caught later by is_shortest_form.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  // 0xF4 is the highest lead byte, because 0xF5 and above would start values above U+10FFFF.
  // Values from 0xF4 0x90 upward are caught by is_scalar_value.
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

constexpr bool is_scalar_value(char32_t code_point) {
  return code_point <= 0x10FFFF && (code_point < 0xD800 || code_point > 0xDFFF);
}

bool is_shortest_form(char32_t code_point, std::size_t length) {
  // Indexed by sequence length. Example: 0xE0 0x80 0x80 decodes to 0, below the 0x800 needed for
  // three bytes, so it is malformed.
  static constexpr std::array<char32_t, 5> shortest_form_minimum{0, 0, 0x80, 0x800, 0x10000};
  return code_point >= shortest_form_minimum[length];
}

}  // namespace

DecodedCodePoint decode_code_point(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text.front());
  const std::size_t length = sequence_length(lead);
  // A sequence cut short by the end of the text fails here, as one byte.
  if (length == 0 || text.size() < length) return malformed;
  static constexpr std::array<unsigned char, 5> payload_bits{0, 0x7F, 0x1F, 0x0F, 0x07};
  // Example: 0xC3 0xA9 keeps 0x03 from the lead byte, then (0x03 << 6) | 0x29 = 0xE9.
  char32_t code_point = lead & payload_bits[length];
  for (std::size_t i = 1; i < length; ++i) {
    if (!is_continuation_byte(text[i])) return malformed;
    code_point = (code_point << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
  }
  if (!is_shortest_form(code_point, length) || !is_scalar_value(code_point)) return malformed;
  return {code_point, length};
}

char32_t pop_code_point(std::string_view& text) {
  const DecodedCodePoint decoded = decode_code_point(text);
  text.remove_prefix(decoded.length);
  return decoded.code_point;
}

// Example: U+00E9 becomes 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
void append_code_point(std::string& text, char32_t code_point) {
  if (!is_scalar_value(code_point)) code_point = replacement_character;
  auto put = [&](char32_t bits) { text.push_back(static_cast<char>(bits)); };
  if (code_point < 0x80) {
    put(code_point);
  } else if (code_point < 0x800) {
    put(0xC0 | (code_point >> 6));
    put(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    put(0xE0 | (code_point >> 12));
    put(0x80 | ((code_point >> 6) & 0x3F));
    put(0x80 | (code_point & 0x3F));
  } else {
    put(0xF0 | (code_point >> 18));
    put(0x80 | ((code_point >> 12) & 0x3F));
    put(0x80 | ((code_point >> 6) & 0x3F));
    put(0x80 | (code_point & 0x3F));
  }
}

bool is_valid_utf8(std::string_view text) {
  while (!text.empty()) {
    const DecodedCodePoint decoded = decode_code_point(text);
    if (is_malformed(decoded)) return false;
    text.remove_prefix(decoded.length);
  }
  return true;
}

std::string repaired_utf8(std::string_view text) {
  // Valid text is copied unchanged. Otherwise each code point is re-encoded, and each malformed
  // byte grows to the three bytes of U+FFFD.
  if (is_valid_utf8(text)) return std::string(text);
  std::string repaired;
  repaired.reserve(text.size() + 2);
  while (!text.empty()) append_code_point(repaired, pop_code_point(text));
  return repaired;
}

std::u32string decode_utf8(std::string_view text) {
  std::u32string code_points;
  code_points.reserve(text.size());
  while (!text.empty()) code_points.push_back(pop_code_point(text));
  return code_points;
}

std::string encode_utf8(std::u32string_view code_points) {
  std::string text;
  text.reserve(code_points.size());
  for (const char32_t code_point : code_points) append_code_point(text, code_point);
  return text;
}

std::size_t code_point_count(std::string_view text) {
  // Counts every byte that is not a continuation, so a stray continuation byte is not counted.
  return static_cast<std::size_t>(std::ranges::count_if(text, [](char byte) { return !is_continuation_byte(byte); }));
}

std::string_view utf8_prefix(std::string_view text, std::size_t max_bytes) {
  if (text.size() <= max_bytes) return text;
  // The longest sequence has three bytes after its first; stepping back further would
  // only cross stray bytes, which read as one character each anyway.
  constexpr int longest_continuation = 3;
  std::size_t cut = max_bytes;
  // Example: with "é" (0xC3 0xA9) at bytes 3–4 and max_bytes 4, text[4] is a continuation byte, so
  // the cut moves back to 3 and "é" is left out.
  for (int step = 0; step < longest_continuation && cut > 0 && is_continuation_byte(text[cut]); ++step) --cut;
  return text.substr(0, cut);
}

}  // namespace orvo::text
