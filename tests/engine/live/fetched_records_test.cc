/*
 * Tests FetchedRecords, which turns parsed FETCH responses for a window of requested UIDs into
 * message records. Each case writes a server answer as wire text and parses it with ResponseParser
 * through answer_of. It passes every response to take in order, then collects the records with
 * take_records. The cases check which responses become records and how a record's id is formed
 * without a Message-ID. They also check which copy wins when one Message-ID comes twice, and what
 * a partly fetched large message shows.
 */
#include "engine/live/fetched_records.h"

#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/imap/response_parser.h"

namespace mail::engine::live {
namespace {

using ::testing::ElementsAreArray;

std::string fetch_line(std::uint32_t sequence_number, std::string_view items, std::string_view subject) {
  // The literal count is taken from the body itself, so the parser reads exactly this body; the
  // Subject header is what tests read back to tell which message a record came from.
  const std::string body = "Subject: " + std::string(subject) + "\r\n\r\nx\r\n";
  return "* " + std::to_string(sequence_number) + " FETCH (" + std::string(items) + " BODY[] {" +
         std::to_string(body.size()) + "}\r\n" + body + ")\r\n";
}

// The server's answer to "UID FETCH 7,9 ...", as it comes over the wire.
std::vector<imap::Response> answer_of(const std::string& wire) {
  imap::ResponseParser parser;
  // A tagged OK is appended so the answer ends as a complete one; parsing stops at the first step
  // that gives no response.
  parser.feed(wire + "A4 OK Fetch completed.\r\n");
  std::vector<imap::Response> responses;
  for (auto next = parser.next(); next.has_value() && next->has_value(); next = parser.next()) {
    responses.push_back(std::move(**next));
  }
  // An empty list would mean the wire text failed to parse, which could let a check for dropped
  // messages pass for the wrong reason.
  EXPECT_FALSE(responses.empty());
  return responses;
}

std::vector<message::MessageRecord> records_of(const std::string& wire, const FetchedWindow& window) {
  FetchedRecords records(window);
  for (imap::Response& response : answer_of(wire)) records.take(response);
  // take_records is called on an rvalue, so the FetchedRecords object is not used after it.
  return std::move(records).take_records();
}

struct AnswerRow {
  std::string_view name;
  std::string wire;
  std::vector<std::string> subjects;
};

class FetchAnswers : public ::testing::TestWithParam<AnswerRow> {};

TEST_P(FetchAnswers, ShowOnlyTheRequestedMessages) {
  const AnswerRow& row = GetParam();
  // The window requests UIDs 9 then 7; the first row shows records follow the order of the
  // server's answer, not this list.
  const FetchedWindow window{.account = "ana@example.org", .mailbox = "INBOX", .uid_validity = 5, .uids = {9, 7}};
  std::vector<std::string> subjects;
  for (const message::MessageRecord& record : records_of(row.wire, window)) {
    subjects.push_back(record.subject);
  }
  EXPECT_THAT(subjects, ElementsAreArray(row.subjects));
}

// The rows each drop one record: a UID outside the window, a body with no UID, a second body for
// an already seen UID (the first is kept), and a FETCH with flags but no body.
INSTANTIATE_TEST_SUITE_P(
    Rows, FetchAnswers,
    ::testing::Values(
        AnswerRow{"requested_in_server_order", fetch_line(1, "UID 7", "seven") + fetch_line(2, "UID 9", "nine"),
                  {"seven", "nine"}},
        AnswerRow{"unrequested_uid_is_dropped",
                  fetch_line(1, "UID 7", "seven") + fetch_line(3, "UID 12", "injected") + fetch_line(2, "UID 9", "nine"),
                  {"seven", "nine"}},
        AnswerRow{"body_without_uid_is_dropped", fetch_line(1, "FLAGS ()", "anonymous") + fetch_line(2, "UID 9", "nine"),
                  {"nine"}},
        AnswerRow{"second_copy_is_dropped", fetch_line(2, "UID 9", "nine") + fetch_line(2, "UID 9", "nine again"),
                  {"nine"}},
        AnswerRow{"flag_change_is_no_message", "* 1 FETCH (UID 7 FLAGS (\\Seen))\r\n" + fetch_line(2, "UID 9", "nine"),
                  {"nine"}}),
    [](const ::testing::TestParamInfo<AnswerRow>& info) { return std::string(info.param.name); });

TEST(FetchedRecords, IdentifyAMessageWithoutMessageIdByItsPlaceOnTheServer) {
  FetchedWindow window{.account = "ana@example.org", .mailbox = "INBOX", .uid_validity = 5, .uids = {7}};
  const auto first = records_of(fetch_line(1, "UID 7", "same"), window);
  // Same UID and validity under another sequence number and with the \Seen flag: the id stays the
  // same and read becomes true.
  const auto refetched = records_of(fetch_line(4, "UID 7 FLAGS (\\Seen)", "same"), window);
  // Changing uid_validity alone gives the same UID a different id.
  window.uid_validity = 6;
  const auto renumbered = records_of(fetch_line(1, "UID 7", "same"), window);
  ASSERT_EQ(first.size(), 1U);
  ASSERT_EQ(refetched.size(), 1U);
  ASSERT_EQ(renumbered.size(), 1U);
  EXPECT_EQ(refetched[0].id, first[0].id);
  EXPECT_TRUE(refetched[0].read);
  EXPECT_NE(renumbered[0].id, first[0].id);
}

// Servers differ in the order they answer a FETCH in; the copy shown must not.
TEST(FetchedRecords, ShowTheNewestCopyOfAMessageWhicheverOrderTheServerAnswersIn) {
  const auto copy = [](std::uint32_t uid, std::string_view subject) {
    const std::string body = "Subject: " + std::string(subject) + "\r\nMessage-ID: <twice@example.org>\r\n\r\nx\r\n";
    return "* " + std::to_string(uid) + " FETCH (UID " + std::to_string(uid) + " BODY[] {" +
           std::to_string(body.size()) + "}\r\n" + body + ")\r\n";
  };
  const FetchedWindow window{.account = "ana@example.org", .mailbox = "INBOX", .uid_validity = 5, .uids = {9, 7}};
  // Both copies share one Message-ID; in either answer order one record remains, from the higher
  // UID 9, with its location pointing there.
  for (const std::string& answer : {copy(7, "older") + copy(9, "newer"), copy(9, "newer") + copy(7, "older")}) {
    const auto records = records_of(answer, window);
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records[0].subject, "newer");
    EXPECT_EQ(records[0].location,
              (message::ServerLocation{.account = "ana@example.org", .mailbox = "INBOX", .uid_validity = 5, .uid = 9}));
  }
}

TEST(FetchedRecords, ShowAMessageOfWhichOnlyTheStartCameByItsHeaderWithANote) {
  const std::string start =
      "Subject: holiday film\r\nMessage-ID: <film@example.org>\r\nContent-Type: multipart/mixed; boundary=b\r\n\r\n"
      "--b\r\nContent-Type: video/mp4; name=film.mp4\r\n\r\nAAAA";
  // BODY[]<0> carries only the start of the message, and RFC822.SIZE 73400320 is 70 times 1048576,
  // the 70 MB in the note. Headers are read from that start; the body becomes the note, and the
  // cut-off part yields no attachment or HTML body.
  const auto records = records_of("* 1 FETCH (UID 7 RFC822.SIZE 73400320 BODY[]<0> {" + std::to_string(start.size()) +
                                      "}\r\n" + start + ")\r\n",
                                  {.account = "ana@example.org", .mailbox = "INBOX", .uids = {7}});
  ASSERT_EQ(records.size(), 1U);
  EXPECT_EQ(records[0].subject, "holiday film");
  EXPECT_EQ(records[0].message_id, "film@example.org");
  EXPECT_EQ(records[0].body, "This message (70 MB) is too large to download.");
  EXPECT_TRUE(records[0].attachments.empty());
  EXPECT_EQ(records[0].html_body, std::nullopt);
}

}  // namespace
}  // namespace mail::engine::live
