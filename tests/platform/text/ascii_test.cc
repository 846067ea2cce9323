/*
 * Tests ASCII-only text helpers for case, hexadecimal digits and blank trimming, each leaving
 * bytes outside ASCII as they are.
 */
#include "platform/text/ascii.h"

#include <gtest/gtest.h>

namespace orvo::text {
namespace {

TEST(Ascii, ChangesCaseOfAsciiLettersOnly) {
  // Only ASCII letters are lowered; the two-byte sequences keep their bytes.
  EXPECT_EQ(ascii_lowered("MiXeD 123 \xC3\x89T\xC3\x89"), "mixed 123 \xC3\x89t\xC3\x89");
  EXPECT_TRUE(equals_ignoring_ascii_case("Gmail.COM", "gmail.com"));
  EXPECT_FALSE(equals_ignoring_ascii_case("\xC3\x89", "\xC3\xA9"));
  EXPECT_FALSE(equals_ignoring_ascii_case("gmail.com", "gmail.co"));
  EXPECT_TRUE(starts_with_ignoring_ascii_case("RE: hello", "re:"));
  EXPECT_FALSE(starts_with_ignoring_ascii_case("R", "re:"));
}

TEST(Ascii, ReadsHexadecimalDigitsInEitherCase) {
  const struct {
    char digit;
    std::optional<unsigned> value;
  } cases[] = {{'0', 0}, {'9', 9}, {'a', 10}, {'F', 15}, {'g', std::nullopt}, {'/', std::nullopt}, {':', std::nullopt}};
  for (const auto& [digit, value] : cases) {
    SCOPED_TRACE(digit);
    EXPECT_EQ(ascii_hex_digit_value(digit), value);
  }
}

TEST(Ascii, TrimsAsciiBlanksButNoOtherSpace) {
  EXPECT_EQ(trim_blanks(" \t\r\n\f\vword \n"), "word");
  EXPECT_EQ(trim_leading_blanks("  a b  "), "a b  ");
  // The two leading non-ASCII bytes stay; only ASCII blanks are trimmed.
  EXPECT_EQ(trim_blanks("\xC2\xA0word"), "\xC2\xA0word");
  EXPECT_EQ(trim_blanks(" \t "), "");
}

}  // namespace
}  // namespace orvo::text
