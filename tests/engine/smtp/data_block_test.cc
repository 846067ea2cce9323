/*
 * Checks data_block, which turns a message into the body sent after DATA. Every CR, LF or CRLF
 * line end becomes CRLF, and a line that starts with a dot gets a second dot. A missing final line
 * end is added, and a lone ".\r\n" ends the block.
 */
#include "engine/smtp/data_block.h"

#include <gtest/gtest.h>

namespace mail::engine::smtp {
namespace {

// As traced in "ends-in-a-dot": "Hello\r\n." has a last line "." that is doubled and given CRLF,
// then the terminator follows, giving "Hello\r\n..\r\n.\r\n". Empty input yields only the
// terminator.
TEST(DataBlock, EndsEveryLineInCrlfDoublesLeadingDotsAndEndsWithALoneDot) {
  const struct {
    const char* name;
    std::string_view message;
    std::string_view block;
  } rows[] = {
      {"crlf-message", "Subject: Hi\r\n\r\nHello\r\n", "Subject: Hi\r\n\r\nHello\r\n.\r\n"},
      {"lone-dot-line", "Hello\r\n.\r\nstill the message\r\n", "Hello\r\n..\r\nstill the message\r\n.\r\n"},
      {"leading-dots", ".hidden\r\n..two\r\n", "..hidden\r\n...two\r\n.\r\n"},
      {"dot-inside-a-line", "a.b\r\n end.\r\n", "a.b\r\n end.\r\n.\r\n"},
      {"dot-first-after-a-bare-lf", "Hello\n.\nQUIT\n", "Hello\r\n..\r\nQUIT\r\n.\r\n"},
      {"bare-cr", "one\rtwo\r", "one\r\ntwo\r\n.\r\n"},
      {"no-final-line-end", "Hello", "Hello\r\n.\r\n"},
      {"ends-in-a-dot", "Hello\r\n.", "Hello\r\n..\r\n.\r\n"},
      {"empty", "", ".\r\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(data_block(row.message), row.block);
  }
}

}  // namespace
}  // namespace mail::engine::smtp
