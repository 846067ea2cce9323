/*
 * Tests the UTF-8 helpers: decoding one code point at a time, repairing text, encoding in shortest
 * form, converting to and from UTF-32, and cutting a prefix at a character boundary. Malformed
 * input decodes as U+FFFD and consumes exactly one byte. Repair therefore resumes right after each
 * bad byte, so a valid sequence that follows a broken one survives.
 */
#include "platform/text/utf8.h"

#include <gtest/gtest.h>

namespace orvo::text {
namespace {

// U+FFFD in its three UTF-8 bytes, written in place of anything that cannot be encoded.
constexpr std::string_view fffd = "\uFFFD";

struct DecodeCase {
  const char* name;
  std::string_view bytes;
  char32_t code_point;
  std::size_t length;
};

TEST(Utf8, DecodesTheFirstCodePointOrOneMalformedByte) {
  // Every malformed case consumes one byte, not the length its lead byte claims, so decoding can
  // resume at a valid sequence right after it.
  const DecodeCase cases[] = {
      {"ascii", "a!", 'a', 1},
      {"nul", std::string_view("\0x", 2), 0, 1},
      {"two bytes", "\xC3\xA9x", 0xE9, 2},
      {"three bytes", "\xE2\x82\xAC", 0x20AC, 3},
      {"four bytes", "\xF0\x9F\x98\x80", 0x1F600, 4},
      {"largest code point", "\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
      {"a real U+FFFD", "\xEF\xBF\xBD", 0xFFFD, 3},
      {"stray continuation", "\x80" "a", 0xFFFD, 1},
      {"overlong two bytes", "\xC0\xAF", 0xFFFD, 1},
      {"overlong three bytes", "\xE0\x80\xAF", 0xFFFD, 1},
      {"overlong four bytes", "\xF0\x80\x80\xAF", 0xFFFD, 1},
      {"surrogate", "\xED\xA0\x80", 0xFFFD, 1},
      {"above U+10FFFF", "\xF4\x90\x80\x80", 0xFFFD, 1},
      {"lead byte F5", "\xF5\x80\x80\x80", 0xFFFD, 1},
      {"byte FF", "\xFF", 0xFFFD, 1},
      {"truncated at the end", "\xE2\x82", 0xFFFD, 1},
      {"truncated by a lead byte", "\xE2\x82\xE2\x82\xAC", 0xFFFD, 1},
      {"truncated by ascii", "\xC3" "a", 0xFFFD, 1},
  };
  for (const auto& [name, bytes, code_point, length] : cases) {
    SCOPED_TRACE(name);
    const DecodedCodePoint decoded = decode_code_point(bytes);
    EXPECT_EQ(decoded.code_point, code_point);
    EXPECT_EQ(decoded.length, length);
  }
}

TEST(Utf8, RepairsEachMalformedByteAndKeepsTheTextAround) {
  const struct {
    const char* name;
    std::string_view bytes;
    std::string_view repaired;
  } cases[] = {
      {"valid text is unchanged", "caf\xC3\xA9 \xF0\x9F\x98\x80 \uFFFD", "caf\xC3\xA9 \xF0\x9F\x98\x80 \uFFFD"},
      {"a broken byte in the middle", "a\xFF" "b", "a\uFFFD" "b"},
      {"a cut sequence resumes at the next byte", "\xE2\x82\xE2\x82\xAC", "\uFFFD\uFFFD\xE2\x82\xAC"},
      {"an overlong form: one U+FFFD a byte", "\xC0\xAF", "\uFFFD\uFFFD"},
      {"a surrogate", "\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},
  };
  // Repair replaces each rejected byte with U+FFFD: the surrogate's three bytes each fail on their
  // own, giving three replacements. Input counts as valid exactly when repair leaves it unchanged.
  for (const auto& [name, bytes, repaired] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(repaired_utf8(bytes), repaired);
    EXPECT_EQ(is_valid_utf8(bytes), bytes == repaired);
    EXPECT_TRUE(is_valid_utf8(repaired));
  }
}

TEST(Utf8, EncodesTheShortestFormAndNeverAnInvalidOne) {
  const struct {
    char32_t code_point;
    std::string_view bytes;
  } cases[] = {
      {0x00, std::string_view("\0", 1)},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
      {0xD800, fffd},
      {0xDFFF, fffd},
      {0x110000, fffd},
  };
  // Each length boundary is tried on both sides; surrogates and values past U+10FFFF come out as
  // U+FFFD.
  for (const auto& [code_point, bytes] : cases) {
    SCOPED_TRACE(static_cast<unsigned>(code_point));
    std::string text;
    append_code_point(text, code_point);
    EXPECT_EQ(text, bytes);
  }
}

TEST(Utf8, IteratesCodePointsBothWays) {
  const std::string_view text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
  const std::u32string code_points = decode_utf8(text);
  EXPECT_EQ(code_points, (std::u32string{'a', 0xE9, 0x20AC, 0x1F600}));
  EXPECT_EQ(encode_utf8(code_points), text);
  EXPECT_EQ(code_point_count(text), 4u);

  std::string_view rest = text;
  // pop_code_point returns the first code point and moves the view past its bytes.
  EXPECT_EQ(pop_code_point(rest), U'a');
  EXPECT_EQ(rest, text.substr(1));
}

TEST(Utf8, APrefixNeverEndsInsideACharacter) {
  const std::string_view text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // a é € 😀
  const struct {
    std::size_t max_bytes;
    std::string_view prefix;
  } cases[] = {{0, ""},          {1, "a"},  {2, "a"}, {3, "a\xC3\xA9"}, {5, "a\xC3\xA9"}, {6, "a\xC3\xA9\xE2\x82\xAC"},
               {9, "a\xC3\xA9\xE2\x82\xAC"}, {10, text}, {99, text}};
  // The characters end at offsets 1, 3, 6 and 10, so a limit of 2, 5 or 9 falls back to the
  // previous end.
  for (const auto& [max_bytes, prefix] : cases) {
    SCOPED_TRACE(max_bytes);
    EXPECT_EQ(utf8_prefix(text, max_bytes), prefix);
  }
  // Stray continuation bytes read as characters of their own, so a run of them is cut
  // after at most three steps back.
  EXPECT_EQ(utf8_prefix("ab\x80\x80\x80\x80\x80", 6), "ab\x80");
}

}  // namespace
}  // namespace orvo::text
