/*
 * Drives LiveBackend against scripted IMAP servers and broken ones. The tests check the wording of
 * each failure, how message dates and oversized bodies are handled, that limits stop hostile
 * replies, and that a stalled account does not hold up another. Each test starts its servers,
 * sends one request through handle (on the default backend, a backend with shorter timeouts, or
 * one with small limits) and compares the events with the commands the server received. The
 * impatient backend is used only for silent servers, because its 300 ms idle limit could fail a
 * longer session.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine_worker.h"
#include "engine/live/live_backend.h"
#include "integration/misbehaving_servers.h"
#include "integration/openssl_server.h"
#include "integration/results.h"
#include "integration/scripted_backend.h"
#include "integration/scripted_imap_server.h"
#include "integration/test_certificates.h"

namespace mail::engine::live {
namespace {

using namespace std::chrono_literals;
using message::FolderKind;
using orvo::test_servers::require;
using orvo::test_servers::ScriptedImapServer;
using orvo::test_servers::ScriptedReply;
using scripted::failure;
using scripted::literal;
using scripted::script;
using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::Not;

// Only for the cases about a silent or trickling server: under load, a whole session
// with this little patience could time out anywhere.
constexpr auto short_idle_timeout = 300ms;
// Each trickling case gives this to one exchange limit and leaves the others at their defaults.
constexpr auto short_exchange = 300ms;
constexpr const char* timed_out = "connection timed out — the server didn't respond";

// A SELECT answer reporting three messages, shared by the sync tests that go on to script SEARCH
// and FETCH.
const ScriptedReply selected{.command = "SELECT", .reply = "* 3 EXISTS\r\n{tag} OK [READ-WRITE] selected\r\n"};

// The subject also forms the Message-ID, so test messages are told apart by subject alone.
// date_header goes in as given, after the Message-ID line.
std::string raw_message(const std::string& subject, const std::string& date_header) {
  return "From: bob@example.test\r\nSubject: " + subject + "\r\nMessage-ID: <" + subject + "@example.test>\r\n" +
         date_header + "\r\nHello.\r\n";
}

class LiveBackendScriptedTest : public scripted::ScriptedBackendTest {
 protected:
  std::vector<EngineEvent> handle_impatiently(EngineRequest request) {
    return handle(std::move(request), *impatient_backend);
  }

  // Built next to the fixture's backend with only the idle timeout shortened, for requests to
  // servers that never answer.
  std::unique_ptr<LiveBackend> impatient_backend = backend_with({.idle = short_idle_timeout});
};

TEST_F(LiveBackendScriptedTest, CertificatesThatCannotBeTrustedGiveTheTlsWording) {
  // Each identity gets its own server, and all three must map to the same TLS wording on connect.
  for (const auto& identity : {certificates.untrusted(), certificates.expired(), certificates.wrong_name()}) {
    SCOPED_TRACE(identity.certificate.string());
    const auto server = require(orvo::test_servers::OpenSslServer::start(identity));
    const auto failed = failure(handle(request::Connect{RequestId::generate(), account(server.port())}));
    EXPECT_EQ(failed.operation, "connect");
    EXPECT_EQ(failed.error, "TLS/certificate error — the server's certificate wasn't trusted");
  }
}

TEST_F(LiveBackendScriptedTest, UnreachableServersAreWordedForPeople) {
  // A reserved port with no listener gives the refused wording. A silent server accepts the
  // connection but never writes, and the impatient backend turns that into the timeout wording
  // within 300 ms.
  const auto closed = require(orvo::test_servers::reserve_closed_port());
  EXPECT_EQ(failure(handle(request::Connect{RequestId::generate(), account(closed.port)})).error,
            "connection refused — check the host and port");

  const auto silent = require(orvo::test_servers::start_silent_server());
  EXPECT_EQ(failure(handle_impatiently(request::Connect{RequestId::generate(), account(silent.port)})).error,
            timed_out);
}

TEST_F(LiveBackendScriptedTest, SyncDatesMessagesByTheServerElseTheirHeaderElseTheSyncStart) {
  // UID 3 has an INTERNALDATE and an older Date header, UID 2 has only a Date header, and UID 1
  // has neither. The last untagged FETCH carries only flags, with no UID or body.
  const std::string fetch_answer =
      "* 1 FETCH (UID 3 FLAGS (\\Seen) INTERNALDATE \"14-Nov-2023 22:13:20 +0000\" BODY[] " +
      literal(raw_message("internal", "Date: Sat, 01 Jan 2000 00:00:00 +0000")) + ")\r\n" +
      "* 2 FETCH (UID 2 FLAGS () BODY[] " + literal(raw_message("header", "Date: Sat, 01 Jan 2000 00:00:00 +0000")) +
      ")\r\n" + "* 3 FETCH (UID 1 BODY[] " + literal(raw_message("undated", "X-Note: no date")) + ")\r\n" +
      "* 3 FETCH (FLAGS (\\Seen))\r\n" + "{tag} OK fetched\r\n";
  const auto server = serve({selected,
                             {.command = "UID SEARCH ALL", .reply = "* SEARCH 1 3 2\r\n{tag} OK\r\n"},
                             {.command = "UID FETCH 3,2,1 (UID RFC822.SIZE)", .reply = "{tag} OK\r\n"},
                             {.command = "UID FETCH", .reply = fetch_answer}});
  // Minutes since the epoch, which is the unit record dates use: the expected values below divide
  // seconds by 60.
  const auto minute_now = [] {
    return std::chrono::duration_cast<std::chrono::minutes>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
  const auto before = minute_now();

  const auto events = handle(request::Sync{RequestId::generate(), account(server->port()), FolderKind::Inbox});

  ASSERT_EQ(events.size(), 1u) << failure(events).error;
  const auto& records = std::get<event::MessagesFetched>(events[0]).messages;
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].subject, "internal");
  // The INTERNALDATE as Unix seconds, 1,700,000,000, divided by 60. The message's own Date header
  // is not used when the server gives a date.
  EXPECT_EQ(records[0].date, 1'700'000'000 / 60);
  EXPECT_TRUE(records[0].read);
  // UID 2 has no INTERNALDATE, so its header Date of 946,684,800 seconds is used.
  EXPECT_EQ(records[1].date, 946'684'800 / 60);
  // UID 1 has neither date, so it takes the time the sync started, bracketed by the minutes read
  // before and after.
  EXPECT_GE(records[2].date, before);
  EXPECT_LE(records[2].date, minute_now());
  // SEARCH returned 1 3 2, but both fetches name the UIDs as 3,2,1. Sizes are fetched first, then
  // bodies with BODY.PEEK, which by IMAP leaves \Seen unset.
  EXPECT_THAT(server->received(), ElementsAre("LOGIN \"alice@example.test\" \"secret\"", "SELECT \"INBOX\"",
                                              "UID SEARCH ALL", "UID FETCH 3,2,1 (UID RFC822.SIZE)",
                                              "UID FETCH 3,2,1 (UID FLAGS INTERNALDATE BODY.PEEK[])", "LOGOUT"));
}

TEST_F(LiveBackendScriptedTest, AnyErrorDuringASyncFailsItWithoutAPartialList) {
  // One message arrives complete before the failure, to show that a whole message is not returned
  // on its own.
  const std::string one_whole_message =
      "* 1 FETCH (UID 2 FLAGS () BODY[] " + literal(raw_message("whole", "X-Note: complete")) + ")\r\n";
  const struct {
    const char* name;
    std::vector<ScriptedReply> operation;
    std::string error;
    bool falls_silent = false;
  } cases[] = {
      {"closes mid-FETCH",
       {scripted::archive_listed,
        selected,
        {.command = "UID SEARCH", .reply = "* SEARCH 1 2\r\n{tag} OK\r\n"},
        {.command = "UID FETCH 2,1 (UID RFC822.SIZE)", .reply = "{tag} OK\r\n"},
        {.command = "UID FETCH",
         .reply = one_whole_message + "* 2 FETCH (UID 1 BODY[] {500}\r\nFrom: cu",
         .hang_up = true}},
       "connection failed: connection closed by the server"},
      {"falls silent after login", {scripted::archive_listed, {.command = "SELECT", .reply = ""}}, timed_out, true},
      {"has no such mailbox",
       {scripted::archive_listed,
        {.command = "SELECT", .reply = "{tag} NO [NONEXISTENT] Mailbox doesn't exist: Archive\r\n"}},
       "[NONEXISTENT] Mailbox doesn't exist: Archive"},
      {"lists no archive",
       {{.command = "LIST", .reply = "* LIST () \"/\" INBOX\r\n* LIST (\\Noselect) \"/\" Archive\r\n{tag} OK\r\n"}},
       "this account has no Archive folder on the server"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto server = serve(c.operation);
    const request::Sync sync{RequestId::generate(), account(server->port()), FolderKind::Archive};
    // The silent case needs the impatient backend to time out within 300 ms. The other cases fail
    // on an answer the server sends.
    const auto failed = failure(handle(sync, c.falls_silent ? *impatient_backend : *backend));
    EXPECT_EQ(failed.kind, RequestKind::Sync);
    EXPECT_EQ(failed.operation, "fetch");
    EXPECT_EQ(failed.error, c.error);
    // Whichever step fails, a failed sync never sends LOGOUT.
    EXPECT_THAT(server->received(), Not(Contains("LOGOUT")));
  }
}

TEST_F(LiveBackendScriptedTest, AServerTricklingItsAnswerTimesOutAtTheEndOfTheExchange) {
  // Never a complete line, and a byte every 10 ms: no single wait comes near the idle
  // timeout, which stays at its default, so only the exchange's own limit can end it.
  const std::string endless = "* OK " + std::string(3000, 'x');
  // Every case trickles over 3000 bytes at 10 ms each, about 30 s, so only the 300 ms limit that
  // case sets can end it. The greeting case scripts no commands at all.
  const struct {
    const char* name;
    ScriptedReply greeting;
    std::vector<ScriptedReply> script;
    SessionTimeouts timeouts;
  } cases[] = {
      {"greeting", {.reply = endless, .trickle = true}, script({}), {.greeting = short_exchange}},
      {"login",
       orvo::test_servers::standard_greeting,
       {{.command = "LOGIN", .reply = endless, .trickle = true}},
       {.login = short_exchange}},
      {"command",
       orvo::test_servers::standard_greeting,
       script({{.command = "SELECT", .reply = endless, .trickle = true}}),
       {.command = short_exchange}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto server = require(ScriptedImapServer::start(certificates.server(), c.script, c.greeting));
    const auto failed =
        failure(handle(request::Sync{RequestId::generate(), account(server->port())}, *backend_with(c.timeouts)));
    EXPECT_EQ(failed.operation, "fetch");
    EXPECT_EQ(failed.error, timed_out);
  }
}

TEST_F(LiveBackendScriptedTest, AStalledServerHoldsUpOnlyItsOwnAccount) {
  // Connections to it complete, and then nothing ever comes: its request waits for
  // the default timeouts, far longer than the other account needs.
  std::optional stalling = require(orvo::test_servers::start_silent_server());
  // The served account's Connect produces a folder list, so LIST is all this server has to answer.
  const auto answering = serve({{.command = "LIST", .reply = "* LIST () \"/\" INBOX\r\n{tag} OK listed\r\n"}});
  AccountConfig stalled = account(stalling->port);
  // A different email, so the two requests belong to different accounts.
  stalled.email = "stalled@example.test";
  const request::Connect held{RequestId::generate(), stalled};
  const request::Connect served{RequestId::generate(), account(answering->port())};

  auto [request_sender, request_receiver] = orvo::thread::make_channel<EngineRequest>();
  auto [event_sender, event_receiver] = orvo::thread::make_channel<EngineEvent>();
  // run_worker reads requests until the request channel closes. The lambda takes the receiver and
  // the event sender by reference.
  std::jthread worker(
      [&, &requests = request_receiver, &events = event_sender] { run_worker(*backend, requests, events); });
  request_sender.send(held);
  request_sender.send(served);
  std::vector<EngineEvent> until_served;
  // Collects events up to the first Finished. These can belong only to served if the stalled held
  // request does not make it wait.
  while (until_served.empty() || !std::holds_alternative<event::Finished>(until_served.back())) {
    until_served.push_back(*event_receiver.receive());
  }
  // Closing the stalled server resets its connection, so its request ends now.
  stalling.reset();
  { auto gone = std::move(request_sender); }
  // The sender was dropped just above, which closes the request channel, so run_worker returns
  // once the held request ends.
  worker.join();

  std::vector<RequestId> ids;
  for (const EngineEvent& event : until_served) ids.push_back(id_of(event));
  EXPECT_THAT(ids, Each(served.id));
  EXPECT_EQ(until_served.size(), 3u);  // Connected, FoldersListed, Finished
  // Held's events arrive only after its server closes: first a failure, then its Finished.
  const auto rest = event_receiver.drain();
  ASSERT_EQ(rest.size(), 2u);
  EXPECT_EQ(std::get<event::Failed>(rest[0]).id, held.id);
  EXPECT_EQ(std::get<event::Finished>(rest[1]).id, held.id);
}

TEST_F(LiveBackendScriptedTest, MessagesOverTheBodyLimitAreShownByTheirHeaderOnly) {
  // The partial body the server returns for the oversized message: its headers, then the start of
  // its text.
  const std::string head = "Subject: film\r\nMessage-ID: <film@example.test>\r\n\r\nAAAA";
  // UID 1 has a size of 52,428,800, at the limit, and is fetched whole. UID 2 is one byte over, so
  // it is fetched with its size and only its first 65,536 bytes.
  const auto server = serve(
      {selected,
       {.command = "UID SEARCH ALL", .reply = "* SEARCH 1 2\r\n{tag} OK\r\n"},
       {.command = "UID FETCH 2,1 (UID RFC822.SIZE)",
        .reply = "* 2 FETCH (UID 2 RFC822.SIZE 52428801)\r\n* 1 FETCH (UID 1 RFC822.SIZE 52428800)\r\n{tag} OK\r\n"},
       {.command = "UID FETCH 1 (UID FLAGS INTERNALDATE BODY.PEEK[])",
        .reply = "* 1 FETCH (UID 1 BODY[] " + literal(raw_message("small", "X-Note: whole\r\n")) + ")\r\n{tag} OK\r\n"},
       {.command = "UID FETCH 2 (UID FLAGS INTERNALDATE RFC822.SIZE BODY.PEEK[]<0.65536>)",
        .reply = "* 2 FETCH (UID 2 RFC822.SIZE 52428801 BODY[]<0> " + literal(head) + ")\r\n{tag} OK\r\n"}});

  const auto events = handle(request::Sync{RequestId::generate(), account(server->port()), FolderKind::Inbox});

  ASSERT_EQ(events.size(), 1u) << failure(events).error;
  const auto& records = std::get<event::MessagesFetched>(events[0]).messages;
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].subject, "small");
  EXPECT_EQ(records[0].body, "Hello.\n");
  EXPECT_EQ(records[1].subject, "film");
  // The 50 MB comes from the 52,428,801 bytes RFC822.SIZE reported, and no body text is kept.
  EXPECT_EQ(records[1].body, "This message (50 MB) is too large to download.");
}

// Each server misbehaves during SELECT, so every row ends the same Sync.
TEST_F(LiveBackendScriptedTest, HostileServersEndWithAClearStatusInsteadOfGrowing) {
  // Small limits make each row trip one quickly: lines up to 1 KB, literals up to 4 KB, and
  // untagged data up to 64 KB per command.
  const auto guarded = require(LiveBackend::create(
      {.extra_trust_anchor = certificates.ca(),
       .limits = {.max_line_size = 1024, .max_body_size = 4096, .max_untagged_memory = 64 * 1024}}));
  std::string flood;
  // 20,000 lines of 12 bytes each make 240,000 bytes. Each line is far under the line limit, but
  // together they pass 64 KB.
  for (int i = 0; i < 20'000; ++i) flood += "* 1 EXISTS\r\n";
  // Twenty lines under 1 KB, each a list of short flags: 20 KB on the wire, but every
  // flag takes a whole string object once parsed.
  std::string flags;
  while (flags.size() < 990) flags += " \\a";
  std::string flag_lists;
  // 330 flags of 3 bytes give 989 bytes once the leading space is dropped, so each line is 1001
  // bytes, just under 1024.
  for (int i = 0; i < 20; ++i) flag_lists += "* FLAGS (" + flags.substr(1) + ")\r\n";
  const struct {
    const char* name;
    std::string reply;
    std::string error;
  } rows[] = {
      {"endless-line", "* OK " + std::string(1'000'000, 'x'), "the server sent a line too large (over 1 KB)"},
      {"flood-of-small-untagged", flood + "{tag} OK\r\n", "the server sent too much data for one command (over 64 KB)"},
      {"flag-lists-larger-parsed-than-sent", flag_lists + "{tag} OK\r\n",
       "the server sent too much data for one command (over 64 KB)"},
      {"huge-no-text", "{tag} NO " + std::string(1'000'000, 'N') + "\r\n",
       "the server sent a line too large (over 1 KB)"},
      {"long-no-text-with-controls", "{tag} NO [ALERT] \x1b[2J" + std::string(900, 'N') + "\r\n",
       "[ALERT] ?[2J" + std::string(187, 'N') + "\u2026"},
      {"literal-over-the-body-limit", "* LIST () \"/\" {5000}\r\n" + std::string(5000, 'l') + "\r\n{tag} OK\r\n",
       "the server sent a value too large (over 4 KB)"},
  };
  // The NO line with controls fits under 1 KB, so its text is kept. The escape byte shows as ?,
  // and the text is cut to 199 characters plus an ellipsis.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Only SELECT is scripted, so every row fails the sync at the same step, with operation fetch.
    const auto server = serve({{.command = "SELECT", .reply = row.reply}});
    const auto failed =
        failure(handle(request::Sync{RequestId::generate(), account(server->port()), FolderKind::Inbox}, *guarded));
    EXPECT_EQ(failed.operation, "fetch");
    EXPECT_EQ(failed.error, row.error);
  }
}

TEST_F(LiveBackendScriptedTest, APurgeTheServerCannotExpungeSafelyLeavesTheMessageMarkedDeleted) {
  // UIDVALIDITY 5 here matches the uid_validity of the record's location.
  const auto server = serve({{.command = "SELECT", .reply = "* OK [UIDVALIDITY 5] UIDs valid\r\n{tag} OK selected\r\n"},
                             {.command = "UID STORE", .reply = "{tag} OK stored\r\n"},
                             {.command = "UID EXPUNGE", .reply = "{tag} BAD Unknown command UID EXPUNGE\r\n"}});
  // The record's folder is Starred, yet the commands go to the location's INBOX and UID 7.
  const message::ServerLocation fetched_from{
      .account = "alice@example.test", .mailbox = "INBOX", .uid_validity = 5, .uid = 7};

  const auto failed = failure(handle(request::Purge{
      RequestId::generate(), account(server->port()),
      message::MessageRecord{.folder = FolderKind::Starred, .location = fetched_from}}));

  EXPECT_EQ(failed.operation, "purge");
  EXPECT_EQ(failed.error, "server cannot safely expunge this message: Unknown command UID EXPUNGE");
  // \Deleted is stored before the expunge is refused, so the message stays marked. No LOGOUT
  // follows the failure.
  EXPECT_THAT(server->received(), ElementsAre("LOGIN \"alice@example.test\" \"secret\"", "SELECT \"INBOX\"",
                                              "UID STORE 7 +FLAGS.SILENT (\\Deleted)", "UID EXPUNGE 7"));
}

}  // namespace
}  // namespace mail::engine::live
