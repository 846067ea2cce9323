/*
 * Drives the live backend against a scripted IMAP server and checks both the exact command
 * dialogue after LOGIN and the events each request yields. The first table proves that a message
 * is changed by UID only after its Message-ID is confirmed from the fetched headers, because an
 * IMAP header search matches substrings. A stored location is used only when its account, mailbox
 * and UIDVALIDITY all match. The second table checks how a move falls back to COPY, STORE and UID
 * EXPUNGE, and when it is refused. The third table checks where server alerts are reported
 * relative to results and failures.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "integration/scripted_backend.h"
#include "platform/variant/overloaded.h"

namespace mail::engine::live {
namespace {

using message::FolderKind;
using message::MessageRecord;
using message::ServerLocation;
using orvo::test_servers::ScriptedReply;
using scripted::failure;
using scripted::literal;
using ::testing::ElementsAreArray;

const std::string alice = "alice@example.test";

// Reports UIDVALIDITY 5, the value a stored location must carry for its UID to be used without a
// search.
const ScriptedReply uid_validity_5{.command = "SELECT",
                                   .reply = "* 2 EXISTS\r\n* OK [UIDVALIDITY 5] UIDs valid\r\n"
                                            "{tag} OK [READ-WRITE] selected\r\n"};

std::string message_id_header(int sequence, int uid, const std::string& message_id) {
  return "* " + std::to_string(sequence) + " FETCH (UID " + std::to_string(uid) + " BODY[HEADER.FIELDS (MESSAGE-ID)] " +
         literal("Message-ID: <" + message_id + ">\r\n\r\n") + ")\r\n";
}

// Two messages a header search cannot tell apart, as one Message-ID holds the other,
// answered highest UID first.
const std::vector<ScriptedReply> colliding_mailbox{
    scripted::archive_listed,
    uid_validity_5,
    {.command = "UID SEARCH HEADER MESSAGE-ID", .reply = "* SEARCH 61 62\r\n{tag} OK\r\n"},
    {.command = "UID FETCH 61,62 (UID BODY.PEEK[HEADER.FIELDS (MESSAGE-ID)])",
     .reply = message_id_header(2, 62, "17@collide.example") + message_id_header(1, 61, "7@collide.example") +
              "{tag} OK\r\n"},
    {.command = "UID STORE", .reply = "{tag} OK\r\n"},
    {.command = "UID MOVE", .reply = "{tag} OK\r\n"},
    {.command = "UID EXPUNGE", .reply = "{tag} OK\r\n"},
};

// A Move always targets Archive, and every kind other than Move and Purge becomes a SetFlags.
EngineRequest change(RequestKind kind, const AccountConfig& account, const MessageRecord& record) {
  switch (kind) {
    case RequestKind::Move:
      return request::Move{RequestId::generate(), account, record, FolderKind::Archive};
    case RequestKind::Purge:
      return request::Purge{RequestId::generate(), account, record};
    default:
      return request::SetFlags{RequestId::generate(), account, record};
  }
}

// A message starred and left unread: each change in these tests stores both flags.
MessageRecord starred(std::optional<std::string> message_id, std::optional<ServerLocation> location = std::nullopt) {
  // Given this record, a SetFlags is expected to remove \Seen and then add \Flagged, as the
  // store_61 commands show.
  return {.message_id = std::move(message_id), .starred = true, .folder = FolderKind::Inbox, .location = location};
}

ServerLocation fetched_from(std::string account, std::string mailbox, std::uint32_t uid_validity,
                            std::uint32_t uid) {
  return {.account = std::move(account), .mailbox = std::move(mailbox), .uid_validity = uid_validity, .uid = uid};
}

// The change failed with `error`, or without one succeeded with no event, and the
// server heard exactly `commands` after the login.
void expect_dialogue(const std::vector<EngineEvent>& events, const std::optional<std::string>& error,
                     const orvo::test_servers::ScriptedImapServer& server, const std::vector<std::string>& commands) {
  if (error) {
    EXPECT_EQ(failure(events).error, *error);
  } else {
    EXPECT_THAT(events, ::testing::IsEmpty());
  }
  // Every expected dialogue begins with this LOGIN, whatever the row.
  std::vector<std::string> expected{"LOGIN \"alice@example.test\" \"secret\""};
  expected.insert(expected.end(), commands.begin(), commands.end());
  EXPECT_THAT(server.received(), ElementsAreArray(expected));
}

using MessageChangesScriptedTest = scripted::ScriptedBackendTest;

TEST_F(MessageChangesScriptedTest, ChangeExactlyTheMessageMeant) {
  const std::string search_seven = "UID SEARCH HEADER MESSAGE-ID \"7@collide.example\"";
  const std::string read_ids = "UID FETCH 61,62 (UID BODY.PEEK[HEADER.FIELDS (MESSAGE-ID)])";
  const std::string store_61_unread = "UID STORE 61 -FLAGS (\\Seen)";
  const std::string store_61_starred = "UID STORE 61 +FLAGS (\\Flagged)";
  const struct {
    const char* name;
    RequestKind kind;
    // With location (alice, INBOX, 5, 61), the UID is used directly. A location with UIDVALIDITY
    // 4, mailbox Archive or account bob is ignored and the search runs. With no Message-ID and an
    // unusable location, the change fails right after SELECT.
    MessageRecord record;
    std::vector<std::string> commands;  // after the login
    // When set, the change must fail, and the expected commands stop where the failure cut the
    // dialogue, with no LOGOUT.
    std::optional<std::string> error;
  } rows[] = {
      {"star-seven-not-seventeen",
       RequestKind::SetFlags,
       starred("7@collide.example"),
       {"SELECT \"INBOX\"", search_seven, read_ids, store_61_unread, store_61_starred, "LOGOUT"}},
      {"move-seven-not-seventeen",
       RequestKind::Move,
       starred("7@collide.example"),
       {"LIST \"\" *", "SELECT \"INBOX\"", search_seven, read_ids, "UID MOVE 61 \"Archive\"", "LOGOUT"}},
      {"purge-seven-not-seventeen",
       RequestKind::Purge,
       starred("7@collide.example"),
       {"SELECT \"INBOX\"", search_seven, read_ids, "UID STORE 61 +FLAGS.SILENT (\\Deleted)", "UID EXPUNGE 61",
        "LOGOUT"}},
      {"contained-in-both-is-neither",
       RequestKind::Purge,
       starred("collide.example"),
       {"SELECT \"INBOX\"", "UID SEARCH HEADER MESSAGE-ID \"collide.example\"", read_ids},
       "message not found on the server"},
      {"known-uid-needs-no-search",
       RequestKind::SetFlags,
       starred(std::nullopt, fetched_from(alice, "INBOX", 5, 61)),
       {"SELECT \"INBOX\"", store_61_unread, store_61_starred, "LOGOUT"}},
      {"changed-uidvalidity-searches",
       RequestKind::SetFlags,
       starred("7@collide.example", fetched_from(alice, "INBOX", 4, 62)),
       {"SELECT \"INBOX\"", search_seven, read_ids, store_61_unread, store_61_starred, "LOGOUT"}},
      {"uid-of-another-mailbox-searches",
       RequestKind::SetFlags,
       starred("7@collide.example", fetched_from(alice, "Archive", 5, 62)),
       {"SELECT \"INBOX\"", search_seven, read_ids, store_61_unread, store_61_starred, "LOGOUT"}},
      {"uid-of-another-account-searches",
       RequestKind::SetFlags,
       starred("7@collide.example", fetched_from("bob@example.test", "INBOX", 5, 62)),
       {"SELECT \"INBOX\"", search_seven, read_ids, store_61_unread, store_61_starred, "LOGOUT"}},
      {"neither-message-id-nor-valid-uid",
       RequestKind::SetFlags,
       starred(std::nullopt, fetched_from(alice, "INBOX", 4, 61)),
       {"SELECT \"INBOX\""},
       "message has no Message-ID to locate it on the server"},
  };
  // Each row gets a fresh server, so what one row sent never shows up in another row's dialogue.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto server = serve(colliding_mailbox);
    expect_dialogue(handle(change(row.kind, account(server->port()), row.record)), row.error, *server, row.commands);
  }
}

// Capabilities come from the greeting, else the login's answer, else one CAPABILITY.
TEST_F(MessageChangesScriptedTest, MoveUsesWhatTheServerOffersAndNeverExpungesOthers) {
  // This greeting names no capabilities, so they must come from the login reply or from a
  // CAPABILITY command.
  const ScriptedReply bare_greeting{.reply = "* OK scripted server ready\r\n"};
  const auto greeting_with = [](const std::string& capabilities) {
    return ScriptedReply{.reply = "* OK [CAPABILITY IMAP4rev1 " + capabilities + "] ready\r\n"};
  };
  const ScriptedReply copied{.command = "UID COPY", .reply = "{tag} OK [COPYUID 9 61 3] copied\r\n"};
  // With UIDPLUS but no MOVE, the move becomes a copy, a silent \Deleted store and a UID EXPUNGE
  // of that one UID, so other messages marked deleted are left alone.
  const std::vector<std::string> copy_and_expunge{
      "LIST \"\" *",   "SELECT \"INBOX\"", "UID COPY 61 \"Archive\"", "UID STORE 61 +FLAGS.SILENT (\\Deleted)",
      "UID EXPUNGE 61", "LOGOUT"};
  const struct {
    const char* name;
    ScriptedReply greeting;
    ScriptedReply login;
    ScriptedReply copy;
    std::vector<std::string> commands;  // after the login
    std::optional<std::string> error;
  } rows[] = {
      {"greeting-offers-move",
       greeting_with("MOVE UIDPLUS"),
       scripted::logged_in,
       copied,
       {"LIST \"\" *", "SELECT \"INBOX\"", "UID MOVE 61 \"Archive\"", "LOGOUT"}},
      {"login-offers-move",
       bare_greeting,
       {.command = "LOGIN", .reply = "{tag} OK [CAPABILITY IMAP4rev1 MOVE] logged in\r\n"},
       copied,
       {"LIST \"\" *", "SELECT \"INBOX\"", "UID MOVE 61 \"Archive\"", "LOGOUT"}},
      {"asked-once-offers-uidplus", bare_greeting, scripted::logged_in, copied, [&] {
         // A bare greeting and a login reply without capabilities make the backend ask once. The
         // scripted CAPABILITY reply offers UIDPLUS, so the copy path follows.
         std::vector<std::string> asked{"CAPABILITY"};
         asked.insert(asked.end(), copy_and_expunge.begin(), copy_and_expunge.end());
         return asked;
       }()},
      {"uidplus-without-move", greeting_with("UIDPLUS"), scripted::logged_in, copied, copy_and_expunge},
      {"copy-refused-deletes-nothing",
       greeting_with("UIDPLUS"),
       scripted::logged_in,
       {.command = "UID COPY", .reply = "{tag} NO [TRYCREATE] Mailbox doesn't exist: Archive\r\n"},
       {"LIST \"\" *", "SELECT \"INBOX\"", "UID COPY 61 \"Archive\""},
       "[TRYCREATE] Mailbox doesn't exist: Archive"},
      {"neither-is-refused-before-anything",
       greeting_with("IDLE"),
       scripted::logged_in,
       copied,
       {},
       "server cannot safely move this message: it supports neither MOVE nor UIDPLUS"},
  };
  // In the last row IDLE offers neither MOVE nor UIDPLUS, so nothing follows LOGIN. In
  // copy-refused-deletes-nothing, the NO to COPY stops the dialogue before any STORE or EXPUNGE.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Every row gets the same operation replies, and only the greeting, login and copy replies
    // differ, so the source of the capabilities alone decides the path.
    const auto server = serve({row.copy,
                               scripted::archive_listed,
                               uid_validity_5,
                               {.command = "CAPABILITY", .reply = "* CAPABILITY IMAP4rev1 UIDPLUS\r\n{tag} OK\r\n"},
                               {.command = "UID MOVE", .reply = "{tag} OK\r\n"},
                               {.command = "UID STORE", .reply = "{tag} OK\r\n"},
                               {.command = "UID EXPUNGE", .reply = "* 1 EXPUNGE\r\n{tag} OK\r\n"}},
                              row.greeting, row.login);
    // The location matches INBOX with UIDVALIDITY 5, so no search happens and UID 61 is moved.
    const auto events = handle(change(RequestKind::Move, account(server->port()),
                                      starred(std::nullopt, fetched_from(alice, "INBOX", 5, 61))));
    if (row.error) {
      // A refused move must name "move" as its operation.
      EXPECT_EQ(failure(events).operation, "move");
    }
    expect_dialogue(events, row.error, *server, row.commands);
  }
}

// Each event of a Sync in a line of text.
std::vector<std::string> described(const std::vector<EngineEvent>& events) {
  std::vector<std::string> lines;
  for (const EngineEvent& event : events) {
    // Any other event type becomes "unexpected", so it breaks the comparison with the expected
    // lines.
    lines.push_back(std::visit(
        orvo::Overloaded{
            [](const event::MessagesFetched& fetched) { return "fetched " + std::to_string(fetched.messages.size()); },
            [](const event::ServerAlert& alert) {
              // An alert must be tagged with the Sync that produced it.
              EXPECT_EQ(alert.kind, RequestKind::Sync);
              return "alert: " + alert.text;
            },
            [](const event::Failed& failed) { return "failed: " + failed.error; },
            [](const auto&) { return std::string("unexpected"); }},
        event));
  }
  return lines;
}

TEST_F(MessageChangesScriptedTest, ServerAlertsAreReportedAfterResultsAndBeforeFailures) {
  // An empty SEARCH makes the sync fetch nothing, which yields "fetched 0" as its result.
  const ScriptedReply nothing_found{.command = "UID SEARCH", .reply = "* SEARCH\r\n{tag} OK\r\n"};
  const ScriptedReply plain_select{.command = "SELECT", .reply = "{tag} OK selected\r\n"};
  const struct {
    const char* name;
    ScriptedReply greeting;
    ScriptedReply login;
    std::vector<ScriptedReply> operation;
    // The expected lines show order: a result comes before the alert, and an alert comes before a
    // failure. A refused login keeps the server's alert text while the failure itself is reworded.
    // In the last row, the maintenance alert repeated across greeting and login shows once, escape
    // bytes become ?, NO and BAD alerts count too, the alerts join with " · " into one event, and
    // the fourth is left out.
    std::vector<std::string> events;
  } rows[] = {
      {"untagged-alert-during-select",
       orvo::test_servers::standard_greeting,
       scripted::logged_in,
       {{.command = "SELECT", .reply = "* OK [ALERT] Mailbox nearly full\r\n{tag} OK selected\r\n"}, nothing_found},
       {"fetched 0", "alert: Mailbox nearly full"}},
      {"tagged-ok-alert",
       orvo::test_servers::standard_greeting,
       scripted::logged_in,
       {{.command = "SELECT", .reply = "{tag} OK [ALERT] Mailbox is read-only today\r\n"}, nothing_found},
       {"fetched 0", "alert: Mailbox is read-only today"}},
      {"login-alert-then-failure",
       orvo::test_servers::standard_greeting,
       {.command = "LOGIN", .reply = "* OK [ALERT] Password expires in 3 days\r\n{tag} OK logged in\r\n"},
       {{.command = "SELECT", .reply = "{tag} NO [NONEXISTENT] Mailbox doesn't exist: Archive\r\n"}},
       {"alert: Password expires in 3 days", "failed: [NONEXISTENT] Mailbox doesn't exist: Archive"}},
      {"refused-login-keeps-its-alert-through-rewording",
       orvo::test_servers::standard_greeting,
       {.command = "LOGIN", .reply = "{tag} NO [ALERT] Authentication failed: account locked, call 555-0100\r\n"},
       {},
       {"alert: Authentication failed: account locked, call 555-0100",
        "failed: authentication failed \u2014 check the username and password"}},
      {"repeated-many-and-hostile",
       {.reply = "* OK [ALERT] Maintenance at 22:00\r\n"},
       {.command = "LOGIN",
        .reply = "* OK [ALERT] Maintenance at 22:00\r\n* NO [ALERT] Quota \x1b[31mnearly\x1b[0m full\r\n"
                 "* BAD [ALERT] third\r\n* OK [ALERT] fourth\r\n{tag} OK logged in\r\n"},
       {plain_select, nothing_found},
       {"fetched 0", "alert: Maintenance at 22:00 \u00b7 Quota ?[31mnearly?[0m full \u00b7 third"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row's greeting and login replies go to the server together with the replies of that
    // row's operation.
    const auto server = serve(row.operation, row.greeting, row.login);
    // Every row syncs INBOX, so SELECT and an empty SEARCH are the only operation commands.
    const auto events = handle(request::Sync{RequestId::generate(), account(server->port()), FolderKind::Inbox});
    EXPECT_THAT(described(events), ElementsAreArray(row.events));
  }
}

}  // namespace
}  // namespace mail::engine::live
