/*
 * Tests wrap_text, which breaks one paragraph into lines no wider than a limit. FixedWidthText
 * makes every character 10 wide, so a width of 50 holds five. The table fixes how blanks are kept
 * inside a line but dropped at a break and at the end, and how a word longer than a line is cut
 * into full lines. It also checks that cuts fall between multi-byte characters and that each line
 * gets at least one character even when the width is below one character or negative. A second
 * test bounds how much text is measured for a very long word.
 */
#include "draw/wrap_text.h"

#include <gtest/gtest.h>

#include "fixed_width_text.h"

namespace mail::draw {
namespace {

struct WrapCase {
  std::string_view name;
  std::string_view paragraph;
  double max_width;
  std::vector<std::string> lines;
};

// Widths count characters: 50 holds five.
const WrapCase wrap_cases[] = {
    {"empty-paragraph", "", 50, {""}},
    {"fits", "ab c", 50, {"ab c"}},
    {"exact-fit-stays-on-one-line", "ab cd", 50, {"ab cd"}},
    {"one-over-breaks-at-the-blank", "ab cde", 50, {"ab", "cde"}},
    {"greedy-fill", "a b c d e f g", 50, {"a b c", "d e f", "g"}},
    {"blank-runs-kept-inside-a-line", "a   b", 50, {"a   b"}},
    {"blank-run-dropped-at-a-break", "abcd   efg", 50, {"abcd", "efg"}},
    {"indent-kept", "  ab", 50, {"  ab"}},
    {"trailing-blanks-dropped", "ab   ", 50, {"ab"}},
    {"only-blanks", "   ", 50, {""}},
    {"long-word-cut-in-full-lines", "abcdefghijkl", 50, {"abcde", "fghij", "kl"}},
    {"long-word-of-odd-line-lengths", "abcdefghijklmnopqrstuvw", 70, {"abcdefg", "hijklmn", "opqrstu", "vw"}},
    {"long-word-starts-a-line-and-its-tail-continues", "ab cdefghi j", 50, {"ab", "cdefg", "hi j"}},
    {"utf8-cut-between-characters",
     "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
     50,
     {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", "\xc3\xa9\xc3\xa9"}},
    {"utf8-four-byte-characters",
     "\xf0\x9f\x93\x8e\xf0\x9f\x93\x8e\xf0\x9f\x93\x8e",
     20,
     {"\xf0\x9f\x93\x8e\xf0\x9f\x93\x8e", "\xf0\x9f\x93\x8e"}},
    {"narrower-than-a-character", "ab\xc3\xa9", 5, {"a", "b", "\xc3\xa9"}},
    {"no-room-at-all", "ab", -1, {"a", "b"}},
};

TEST(WrapText, Table) {
  const FixedWidthText text;
  for (const WrapCase& wrap : wrap_cases) {
    SCOPED_TRACE(wrap.name);
    // The text size does not change widths under the fixed renderer, so 13.5 serves every case.
    EXPECT_EQ(wrap_text(text, wrap.paragraph, {13.5}, wrap.max_width), wrap.lines);
  }
}

// Measuring what is left of a long word for every line it fills would cost the square
// of its length; a line's worth of measuring per line keeps it in proportion.
TEST(WrapText, AnEndlessWordIsMeasuredALineAtATime) {
  const MeasureWatchingText text;
  // A 65536-character word at width 500 fills 50 characters a line: 1311 lines, the last holding
  // 65536 % 50 = 36.
  const std::string word(64 * 1024, 'a');
  const std::vector<std::string> lines = wrap_text(text, word, {13.5}, 500);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), std::string(50, 'a'));
  EXPECT_EQ(lines.back(), std::string(word.size() % 50, 'a'));
  // Measuring the remaining tail on each of 1311 lines would total tens of millions of bytes; the
  // bound allows only 16 times the word's length.
  EXPECT_LT(text.bytes_measured, 16 * word.size());
}

}  // namespace
}  // namespace mail::draw
