/*
 * Checks that ResponseParser turns bytes handed to feed into whole responses, which next returns
 * one at a time, however the bytes are split. Most tests go through parse_in_pieces. It feeds each
 * piece, drains next until no response comes, and stops at the first error, so an Outcome compares
 * both the responses and that error. The cases cover a full session, pauses inside a response, and
 * status text that only looks like a literal. They also cover size limits enforced as bytes
 * arrive, and an error that stays once reported.
 */
#include "engine/imap/response_parser.h"

#include <gtest/gtest.h>

namespace mail::engine::imap {
namespace {

// What the parser yields for bytes fed in the given pieces, up to its first error.
struct Outcome {
  std::vector<Response> responses;
  std::optional<std::string> error;
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

// Each call builds its own parser, so outcomes from different splits of the same bytes can be
// compared; limits are the defaults unless a test passes smaller ones.
Outcome parse_in_pieces(const std::vector<std::string_view>& pieces, ResponseLimits limits = {}) {
  ResponseParser parser(limits);
  Outcome outcome;
  for (const std::string_view piece : pieces) {
    parser.feed(piece);
    // next gives an error, an empty optional when more bytes are needed, or a response; this loop
    // takes responses only and stops at either of the other two.
    for (auto next = parser.next(); next.has_value() && next->has_value(); next = parser.next()) {
      outcome.responses.push_back(std::move(**next));
    }
    // The loop cannot tell which of the two ended it, so next is asked once more; this relies on a
    // waiting parser staying empty and a failed one repeating its error, as
    // KeepsReportingItsFirstError checks.
    if (const auto next = parser.next(); !next) {
      outcome.error = next.error();
      return outcome;
    }
  }
  return outcome;
}

// The first body holds a {5} line and a bare LF, the second a line starting with ); a parser that
// scanned the text instead of counting the announced bytes would end or corrupt its FETCH on them.
const std::string first_body = "Subject: price\r\n\r\nIt costs {5}\r\nand a bare\nLF\r\n";
const std::string second_body = "Subject: \"quoted\"\r\n\r\n)\r\n";

// A whole Sync as Dovecot answers it, with a message whose text looks like a literal.
const std::string sync_transcript =
    "* OK [CAPABILITY IMAP4rev1 SASL-IR LITERAL+ AUTH=PLAIN] Dovecot (Debian) ready.\r\n"
    "A1 OK [CAPABILITY IMAP4rev1 SASL-IR ID ENABLE IDLE UIDPLUS MOVE] Logged in\r\n"
    "* FLAGS (\\Answered \\Flagged \\Deleted \\Seen \\Draft)\r\n"
    "* OK [PERMANENTFLAGS (\\Answered \\Flagged \\Deleted \\Seen \\Draft \\*)] Flags permitted.\r\n"
    "* 2 EXISTS\r\n"
    "* 0 RECENT\r\n"
    "* OK [UIDVALIDITY 1700000000] UIDs valid\r\n"
    "A2 OK [READ-WRITE] Select completed (0.001 + 0.000 secs).\r\n"
    "* SEARCH 7 9\r\n"
    "A3 OK Search completed (0.001 + 0.000 secs).\r\n"
    "* 1 FETCH (UID 7 FLAGS (\\Seen) INTERNALDATE \"05-Mar-2024 14:07:09 +0100\" BODY[] {" +
    std::to_string(first_body.size()) + "}\r\n" + first_body +
    ")\r\n"
    "* 2 FETCH (UID 9 FLAGS () BODY[] {" +
    std::to_string(second_body.size()) + "}\r\n" + second_body +
    ")\r\n"
    "A4 OK Fetch completed (0.002 + 0.000 secs).\r\n"
    "* BYE Logging out\r\n"
    "A5 OK Logout completed (0.001 + 0.000 secs).\r\n";

TEST(ResponseParser, ReadsASessionFedAtOnce) {
  const Outcome outcome = parse_in_pieces({sync_transcript});
  ASSERT_EQ(outcome.error, std::nullopt);
  // Fifteen lines give fifteen responses, one each: the two FETCHes are at indexes 10 and 11 and
  // the final tagged OK at 14.
  ASSERT_EQ(outcome.responses.size(), 15u);
  EXPECT_EQ(outcome.responses[10], Response(FetchedMessage{.sequence_number = 1,
                                                           .uid = 7,
                                                           .flags = std::vector<std::string>{"\\Seen"},
                                                           .internal_date = 1709644029,
                                                           .body = first_body}));
  // No INTERNALDATE comes for this message, so none is expected, while FLAGS () is expected as a
  // present but empty list.
  EXPECT_EQ(outcome.responses[11],
            Response(FetchedMessage{
                .sequence_number = 2, .uid = 9, .flags = std::vector<std::string>{}, .body = second_body}));
  EXPECT_EQ(outcome.responses[14],
            Response(StatusResponse{.tag = "A5", .text = "Logout completed (0.001 + 0.000 secs)."}));
}

TEST(ResponseParser, ReadsTheSameSessionHoweverItIsSplit) {
  const Outcome whole = parse_in_pieces({sync_transcript});
  const std::string_view bytes = sync_transcript;
  // Split runs from 0 through the full size, so an empty first or last piece is tried too; the
  // whole Outcome, errors included, must match.
  for (std::size_t split = 0; split <= bytes.size(); ++split) {
    SCOPED_TRACE("split at byte " + std::to_string(split));
    ASSERT_EQ(parse_in_pieces({bytes.substr(0, split), bytes.substr(split)}), whole);
  }
  std::vector<std::string_view> single_bytes;
  // One byte per piece puts a pause at every position at once: inside literal counts, literal
  // data, quoted strings and line ends.
  for (std::size_t index = 0; index < bytes.size(); ++index) single_bytes.push_back(bytes.substr(index, 1));
  EXPECT_EQ(parse_in_pieces(single_bytes), whole);
}

TEST(ResponseParser, WaitsForTheRestOfASplitResponse) {
  const struct {
    const char* name;
    std::vector<std::string_view> pieces;
    Response expected;
  } rows[] = {
      {"fetch-body-literal-split-in-header",
       {"* 1 FETCH (UID 7 BODY[] {1", "1}\r\nHello world)\r\n"},
       FetchedMessage{.sequence_number = 1, .uid = 7, .body = "Hello world"}},
      {"fetch-body-literal-split-in-data",
       {"* 1 FETCH (BODY[] {11}\r\nHello", " world)\r\n"},
       FetchedMessage{.sequence_number = 1, .body = "Hello world"}},
      {"list-literal-split-between-cr-and-lf",
       {"* LIST () \"/\" {5}\r", "\nINBOX\r\n"},
       ListedMailbox{.delimiter = '/', .name = "INBOX", .sent_name = "INBOX"}},
      {"list-quoted-split-after-backslash",
       {"* LIST () \"/\" \"a\\", "\"b\"\r\n"},
       ListedMailbox{.delimiter = '/', .name = "a\"b", .sent_name = "a\"b"}},
      {"tagged-split-between-cr-and-lf", {"A1 OK done\r", "\n"}, StatusResponse{.tag = "A1", .text = "done"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ResponseParser parser;
    parser.feed(row.pieces[0]);
    // After the first piece the response is incomplete, so next must give neither a response nor
    // an error; after the second piece it gives exactly one response, then nothing.
    EXPECT_EQ(parser.next(), std::nullopt);
    parser.feed(row.pieces[1]);
    EXPECT_EQ(parser.next(), row.expected);
    EXPECT_EQ(parser.next(), std::nullopt);
  }
}

TEST(ResponseParser, DoesNotWaitForALiteralAStatusTextSeemsToAnnounce) {
  // A {3} at the end of a status line is plain text: A4 must be read at once rather than swallowed
  // as three literal bytes.
  const Outcome outcome = parse_in_pieces({"A3 NO Mailbox doesn't exist: {3}\r\n", "A4 OK\r\n"});
  EXPECT_EQ(outcome,
            (Outcome{.responses = {
                         StatusResponse{.tag = "A3", .condition = Condition::no, .text = "Mailbox doesn't exist: {3}"},
                         StatusResponse{.tag = "A4"}}}));
}

TEST(ResponseParser, RefusesWhatOutgrowsItsLimitsBeforeHoldingIt) {
  // Worked limits: the at-limit line is a 5-byte prefix plus 19 digits, exactly 24 bytes before
  // CRLF; a 32-byte literal fits, while {33} is refused from its header alone.
  const ResponseLimits small{.max_line_size = 24, .max_body_size = 32};
  const std::string endless_line = "* OK " + std::string(100, 'x');
  const std::string body(32, 'b');
  const struct {
    const char* name;
    std::string bytes;
    ResponseLimits limits;
    std::optional<std::string> error;
  } rows[] = {
      {"line-at-the-limit", "* OK 0123456789012345678\r\n", small, std::nullopt},
      {"line-without-end", endless_line, small, "the server sent a line too large (over 24 B)"},
      {"line-ended-too-late", endless_line + "\r\n", small, "the server sent a line too large (over 24 B)"},
      {"body-at-the-limit", "* 1 FETCH (BODY[] {32}\r\n" + body + ")\r\n", small, std::nullopt},
      {"literal-announced-too-large", "* 1 FETCH (BODY[] {33}\r\n", small,
       "the server sent a value too large (over 32 B)"},
      {"huge-literal-never-reserved", "* 1 FETCH (BODY[] {4294967295}\r\nFrom: a@x.org\r\n", {},
       "the server sent a value too large (over 50 MB)"},
      {"literals-adding-up", "* 1 FETCH (BODY[] {32}\r\n" + body + " BODY[1] {32}\r\n" + body + ")\r\n", small,
       "the server sent a response too large (over 56 B)"},
  };
  // Each row is also fed one byte at a time and must give the same Outcome, so a limit holds as
  // bytes arrive; line-without-end shows an over-long line is refused with no CRLF ever sent. The
  // 56 B in the last row is the two limits added.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const Outcome whole = parse_in_pieces({row.bytes}, row.limits);
    EXPECT_EQ(whole.error, row.error);
    EXPECT_EQ(whole.responses.size(), row.error ? 0u : 1u);
    std::vector<std::string_view> single_bytes;
    for (std::size_t index = 0; index < row.bytes.size(); ++index) {
      single_bytes.push_back(std::string_view(row.bytes).substr(index, 1));
    }
    EXPECT_EQ(parse_in_pieces(single_bytes, row.limits), whole);
  }
}

TEST(ResponseParser, KeepsReportingItsFirstError) {
  const struct {
    const char* name;
    std::string_view bytes;
    const char* error;
  } rows[] = {
      {"line-ending-in-bare-lf", "* OK hi\n", "invalid IMAP response: a line ends in LF without CR"},
      {"unparsable-fetch", "* 1 FETCH (UID x)\r\n",
       "invalid IMAP response \"* 1 FETCH (UID x)\": expected a number at byte 15"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ResponseParser parser;
    parser.feed(row.bytes);
    // The error names byte 15, the zero-based offset of the x in the quoted line; feeding a valid
    // line afterwards does not clear it, and next repeats the first error.
    EXPECT_EQ(parser.next(), std::unexpected(row.error));
    parser.feed("A1 OK done\r\n");
    EXPECT_EQ(parser.next(), std::unexpected(row.error));
  }
}

}  // namespace
}  // namespace mail::engine::imap
