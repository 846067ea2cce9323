#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orvo::text {

// The one reading of UTF-8 in the program. Text arrives from servers, files, the
// clipboard and other programs, so malformed bytes are ordinary input, handled one way
// everywhere: a stray continuation byte, a byte that opens no sequence (0xC0, 0xC1,
// 0xF5–0xFF), an overlong form, a surrogate (U+D800–U+DFFF), a value above U+10FFFF,
// or a sequence cut short (by the end of the text or by a byte that does not continue
// it) reads as U+FFFD standing for one byte only. Decoding resumes at the next byte, so
// one broken byte never swallows the text that follows it.

inline constexpr char32_t replacement_character = 0xFFFD;

// Bytes after the first of a multi-byte sequence; every other byte starts a code point.
constexpr bool is_continuation_byte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

struct DecodedCodePoint {
  char32_t code_point;
  std::size_t length;  // bytes taken: 1 for a malformed byte, whereas a real U+FFFD takes 3
};

// The code point that opens `text`, which must not be empty.
DecodedCodePoint decode_code_point(std::string_view text);

// Takes the first code point off `text`, which must not be empty.
char32_t pop_code_point(std::string_view& text);

// Appends the shortest form of `code_point`; a value that is no Unicode scalar value
// (a surrogate, or above U+10FFFF) is appended as U+FFFD, so the result stays UTF-8.
void append_code_point(std::string& text, char32_t code_point);

bool is_valid_utf8(std::string_view text);

// `text` with every malformed byte replaced by U+FFFD; valid text comes back unchanged.
std::string repaired_utf8(std::string_view text);

std::u32string decode_utf8(std::string_view text);
std::string encode_utf8(std::u32string_view code_points);

// The number of code points in valid UTF-8, counted by the bytes that start one.
std::size_t code_point_count(std::string_view text);

// The start of `text` up to `max_bytes` bytes, cut back so that it never ends inside
// a character.
std::string_view utf8_prefix(std::string_view text, std::size_t max_bytes);

}  // namespace orvo::text
