/*
 * Checks ReplyReader, which is fed bytes as they arrive. next() returns an error, an empty
 * optional when no complete reply is buffered yet, or the next complete reply. Lines with '-'
 * after the code are collected until a line with a space or nothing after it ends the reply. A
 * line is limited to max_reply_line bytes and a whole reply to max_reply_size. discard() drops
 * whatever is still buffered.
 */
#include "engine/smtp/reply_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mail::engine::smtp {
namespace {

// Feeds `pieces` one at a time, as the network might deliver them, and collects every
// reply that completes; an error ends the reading.
std::expected<std::vector<Reply>, std::string> read_all(const std::vector<std::string>& pieces) {
  // After each piece, next() is drained until it reports it needs more bytes, so a piece holding
  // two replies yields both.
  ReplyReader reader;
  std::vector<Reply> replies;
  for (const std::string& piece : pieces) {
    reader.feed(piece);
    while (true) {
      auto next = reader.next();
      if (!next) return std::unexpected(next.error());
      // An empty optional means no complete reply is buffered, so the next piece is fed.
      if (!*next) break;
      replies.push_back(std::move(**next));
    }
  }
  return replies;
}

// A reply may be split anywhere, even inside its code ("25" then "0-AUTH…") or between CR and LF.
// A bare LF ends a line, and a code with no text gives an empty line. An unfinished reply yields
// nothing rather than an error.
TEST(ReplyReader, CutsRepliesHoweverTheBytesArrive) {
  const struct {
    const char* name;
    std::vector<std::string> pieces;
    std::vector<Reply> replies;
  } cases[] = {
      {"greeting", {"220 smtp.example.test ESMTP ready\r\n"}, {{220, {"smtp.example.test ESMTP ready"}}}},
      {"aiosmtpd EHLO, split mid-line",
       {"250-localhost\r\n250-SIZE 33554432\r\n25", "0-AUTH LOGIN PLAIN\r\n250 HELP\r\n"},
       {{250, {"localhost", "SIZE 33554432", "AUTH LOGIN PLAIN", "HELP"}}}},
      {"CR and LF in different pieces",
       {"235 2.7.0 Authentication successful\r", "\n"},
       {{235, {"2.7.0 Authentication successful"}}}},
      {"bare LF and a code without text", {"250-first\n250\n"}, {{250, {"first", ""}}}},
      {"two replies in one piece", {"250 OK\r\n221 Bye\r\n"}, {{250, {"OK"}}, {221, {"Bye"}}}},
      {"half a reply waits for the rest", {"250-localhost\r\n"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(read_all(c.pieces), c.replies);
  }
}

TEST(ReplyReader, RefusesWhatIsNoReplyOrTooMuch) {
  // The text after "250 " alone is max_reply_line bytes, so the line is over the limit. In the
  // "still arriving" case, the first max_reply_line + 1 bytes have no line end yet, and the reader
  // still refuses without waiting for one.
  const std::string long_line = "250 " + std::string(max_reply_line, 'x') + "\r\n";
  std::string many_lines;
  while (many_lines.size() <= max_reply_size) many_lines += "250-" + std::string(100, 'y') + "\r\n";
  const struct {
    const char* name;
    std::string bytes;
    std::string error;
  } cases[] = {
      {"HTTP instead of SMTP", "HTTP/1.1 400 Bad Request\r\n",
       "the server sent something that is not an SMTP reply: HTTP/1.1 400 Bad Request"},
      {"a code of two digits", "25 OK\r\n", "the server sent something that is not an SMTP reply: 25 OK"},
      {"no separator after the code", "250OK\r\n", "the server sent something that is not an SMTP reply: 250OK"},
      {"lines with different codes", "250-one\r\n550 two\r\n",
       "the server sent a reply whose lines carry different codes: 550 two"},
      {"a line too long, complete", long_line, "the server sent a reply line longer than 2048 bytes"},
      {"a line too long, still arriving", long_line.substr(0, max_reply_line + 1),
       "the server sent a reply line longer than 2048 bytes"},
      {"a reply too long", many_lines, "the server sent a reply longer than 16384 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(read_all({c.bytes}), std::unexpected(c.error));
  }
}

// Bytes queued behind the 220 go-ahead must not survive into the secured session. After discard,
// "250 forged" is never returned, and the next reply comes only from bytes fed afterwards.
TEST(ReplyReader, ForgetsBytesLeftOverWhenTold) {
  ReplyReader reader;
  // A reply smuggled in behind STARTTLS's go-ahead, before the handshake.
  reader.feed("220 Ready to start TLS\r\n250 forged\r\n");
  ASSERT_EQ(reader.next(), (Reply{220, {"Ready to start TLS"}}));
  reader.discard();
  reader.feed("250-real\r\n250 AUTH PLAIN\r\n");
  EXPECT_EQ(reader.next(), (Reply{250, {"real", "AUTH PLAIN"}}));
}

// text() puts the code and the non-empty lines on one line, separated by single spaces; the empty
// middle line adds no extra space.
TEST(Reply, QuotesItselfOnOneLine) {
  EXPECT_EQ((Reply{535, {"5.7.8 Authentication credentials invalid"}}).text(),
            "535 5.7.8 Authentication credentials invalid");
  EXPECT_EQ((Reply{554, {"5.7.1 Access denied", "", "Go away"}}).text(), "554 5.7.1 Access denied Go away");
}

}  // namespace
}  // namespace mail::engine::smtp
