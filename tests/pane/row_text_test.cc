/*
 * Checks one_line against a table with a limit of 8. Runs of white space collapse to one blank and
 * are trimmed. Output stops at the limit but finishes a multi-byte character that starts before
 * it. A body of a million newlines yields an empty line.
 */
#include "pane/row_text.h"

#include <gtest/gtest.h>

namespace mail::pane {
namespace {

struct OneLineCase {
  std::string_view name;
  std::string text;
  std::string line;
};

// Every case is limited to 8 bytes, so at most 128 bytes are read.
TEST(OneLine, Table) {
  const OneLineCase cases[] = {
      {"white-space-runs-become-one-blank", "  Hi\r\n\tyou  ", "Hi you"},
      {"stops-after-the-limit", "abcdefghijkl", "abcdefgh"},
      {"finishes-the-character-at-the-limit", "abcdefg\xc3\xa9xyz", "abcdefg\xc3\xa9"},
      {"text-after-some-blank-lines", std::string(100, '\n') + "word", "word"},
      {"a-body-of-blanks-is-not-read-to-its-end", std::string(1024 * 1024, '\n') + "word", ""},
  };
  for (const OneLineCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(one_line(c.text, 8), c.line);
  }
}

}  // namespace
}  // namespace mail::pane
