/*
 * Runs the live backend against a Dovecot server that names users by their address and checks
 * OAuth tokens through a local introspection server. Along with the events, most tests assert the
 * exact IMAP commands the engine sent, taken from the fixture's commands list, and then read the
 * mailboxes back from the server. These tests pin down several behaviours: which mailbox and
 * search each folder view uses, that only the fifty newest messages are fetched, that bodies are
 * read without marking them seen, that only exact Message-ID matches are changed, and that errors
 * name their operation. The OAuth tests write tokens into the secret vault before connecting, and
 * the last test also starts a token endpoint so an expired token gets refreshed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/live/live_backend.h"
#include "engine/unix_time.h"
#include "integration/dovecot_server.h"
#include "integration/live_backend_fixture.h"
#include "integration/results.h"
#include "integration/token_endpoint_server.h"
#include "integration/token_introspection_server.h"
#include "oauth/curl_token_endpoint.h"
#include "oauth/oauth_tokens.h"
#include "oauth/scoped_variable.h"
#include "platform/accounts/secret_vault.h"
#include "platform/storage/temp_folder.h"

namespace mail::engine::live {
namespace {

using message::FolderKind;
using message::MessageRecord;
using oauth::CurlTokenEndpoint;
using oauth::OAuthTokens;
using oauth::oauth_tokens_from_json;
using oauth::ScopedVariable;
using orvo::test_servers::DovecotServer;
using orvo::test_servers::require;
using orvo::test_servers::SeedMessage;
using orvo::test_servers::StoredMessage;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::Field;
using ::testing::IsSupersetOf;
using ::testing::UnorderedElementsAreArray;

// Dovecot users are named by their full address, so this is both the email and the login.
const std::string alice = "alice@example.test";
const std::string alice_password = "alice-secret";

class LiveBackendDovecotTest : public LiveBackendFixture {
 protected:
  // No username is given, so logging in with the address is what makes these accounts work.
  [[nodiscard]] AccountConfig account() const {
    // The TLS switch is off: the engine uses TLS all the same.
    return {.email = alice,
            .imap_host = "localhost",
            .imap_port = dovecot.imaps_port(),
            .imap_tls = false,
            .password = alice_password};
  }

  // Seeds and reads back under the address, unlike Cyrus, which needs a separate login.
  void seed_mailbox(std::string_view mailbox, const std::vector<SeedMessage>& messages) {
    require(dovecot.seed(alice, mailbox, messages));
  }

  [[nodiscard]] std::vector<StoredMessage> mailbox(std::string_view name) const {
    return require(dovecot.read_back(alice, name));
  }

  // Opens the vault afresh, stores the tokens as JSON under account_key and saves them, so a later
  // request can read them from the vault path.
  void store_tokens(const std::string& account_key, const OAuthTokens& tokens) const {
    auto secrets = require(orvo::accounts::SecretVault::open_in(vault.path()));
    secrets.put({account_key}, to_json(tokens));
    require(secrets.try_save());
  }

  void TearDown() override {
    // No null check is needed here: dovecot is a member started at construction, so it always
    // exists once the test body runs.
    if (HasFailure()) std::cerr << "Dovecot's log:\n" << dovecot.log();
  }

  // Declared before dovecot on purpose: members are initialised in declaration order, and
  // dovecot's configuration needs tokens->url().
  std::unique_ptr<orvo::test_servers::TokenIntrospectionServer> tokens =
      require(orvo::test_servers::TokenIntrospectionServer::start());
  DovecotServer dovecot =
      require(DovecotServer::start(certificates, {.users = {{.name = alice, .password = alice_password}},
                                                  .oauth_introspection_url = tokens->url()}));
};

TEST_F(LiveBackendDovecotTest, ConnectListsTheServersFoldersAndLogsOut) {
  const RequestId id = RequestId::generate();
  const auto events = handle(request::Connect{id, account()});

  ASSERT_EQ(events.size(), 2u);
  const auto& connected = std::get<event::Connected>(events[0]);
  EXPECT_EQ(connected.id, id);
  EXPECT_EQ(connected.email, alice);
  const auto& listed = std::get<event::FoldersListed>(events[1]);
  EXPECT_EQ(listed.email, alice);
  EXPECT_THAT(listed.folders, UnorderedElementsAreArray(orvo::test_servers::standard_mailboxes));
  // Connect only discovers namespaces and special-use folders and then logs out; it selects no
  // mailbox.
  EXPECT_THAT(commands, ElementsAre("NAMESPACE", "LIST \"\" * RETURN (SPECIAL-USE)", "LOGOUT"));
}

TEST_F(LiveBackendDovecotTest, SyncFetchesTheFiftyNewestMessagesHighestUidFirstWithoutReadingThem) {
  std::vector<SeedMessage> messages;
  // UIDs 1 to 120 follow seed order, so messages[119] is UID 120 (seen) and messages[118] is UID
  // 119 (flagged).
  for (int n = 1; n <= 120; ++n) messages.push_back(seed(std::to_string(n) + "@example.test"));
  messages[119].flags = "S";
  messages[118].flags = "F";
  seed_mailbox("INBOX", messages);

  const auto events = handle(request::Sync{RequestId::generate(), account(), FolderKind::Inbox});

  ASSERT_EQ(events.size(), 1u);
  const auto& result = fetched(events);
  EXPECT_EQ(result.folder, FolderKind::Inbox);
  EXPECT_EQ(result.email, alice);
  std::string window;
  std::vector<std::string> expected_subjects;
  // Builds the expected window of 50 UIDs, highest first: "120,119,...,71".
  for (int uid = 120; uid >= 71; --uid) {
    window += (window.empty() ? "" : ",") + std::to_string(uid);
    expected_subjects.push_back("About " + std::to_string(uid) + "@example.test");
  }
  EXPECT_THAT(subjects(result.messages), UnorderedElementsAreArray(expected_subjects));
  // Sizes are fetched before bodies, and bodies are fetched with BODY.PEEK so the server does not
  // set \Seen.
  EXPECT_THAT(commands, ElementsAre("SELECT \"INBOX\"", "UID SEARCH ALL", "UID FETCH " + window + " (UID RFC822.SIZE)",
                                    "UID FETCH " + window + " (UID FLAGS INTERNALDATE BODY.PEEK[])", "LOGOUT"));
  for (const MessageRecord& message : result.messages) {
    EXPECT_EQ(message.read, message.message_id == "120@example.test") << *message.message_id;
    EXPECT_EQ(message.starred, message.message_id == "119@example.test") << *message.message_id;
    EXPECT_EQ(message.folder, FolderKind::Inbox);
  }
  // Index 79 is UID 80, which falls inside the fetched window, yet it still has no flags after the
  // sync.
  EXPECT_THAT(mailbox("INBOX").at(79).flags, ElementsAre()) << "fetching must not mark messages read";
}

TEST_F(LiveBackendDovecotTest, SyncReadsTheMailboxAndCriterionOfEachFolderView) {
  seed_mailbox("INBOX", {seed("plain@example.test"), seed("starred@example.test", "F")});
  const struct {
    FolderKind folder;
    std::vector<std::string> commands;
    std::vector<std::string> subjects;
  } cases[] = {
      {FolderKind::Starred,
       {"SELECT \"INBOX\"", "UID SEARCH FLAGGED", "UID FETCH 2 (UID RFC822.SIZE)",
        "UID FETCH 2 (UID FLAGS INTERNALDATE BODY.PEEK[])", "LOGOUT"},
       {"About starred@example.test"}},
      {FolderKind::Junk,
       {"NAMESPACE", "LIST \"\" * RETURN (SPECIAL-USE)", "SELECT \"Junk\"", "UID SEARCH ALL", "LOGOUT"},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(message::display_name(c.folder));
    // Cleared on each pass so every case sees only its own commands.
    commands.clear();
    const auto events = handle(request::Sync{RequestId::generate(), account(), c.folder});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(fetched(events).folder, c.folder);
    EXPECT_THAT(subjects(fetched(events).messages), ElementsAreArray(c.subjects));
    EXPECT_THAT(fetched(events).messages, ::testing::Each(Field(&MessageRecord::folder, c.folder)));
    EXPECT_THAT(commands, ElementsAreArray(c.commands));
  }
}

TEST_F(LiveBackendDovecotTest, SetFlagsStoresSeenThenFlaggedOnTheNewestCopy) {
  const std::string id = "twice@example.test";
  // There are two copies with the same Message-ID, both seen. The engine must pick one of them,
  // and the expectation is that it picks the newer one, UID 2.
  seed_mailbox("INBOX", {seed(id, "S"), seed(id, "S")});

  // Starring an unread message.
  EXPECT_THAT(handle(request::SetFlags{RequestId::generate(), account(), record(id, FolderKind::Starred, false, true)}),
              ElementsAre());

  // The header fetch checks both candidates. Then \Seen is removed before \Flagged is added, and
  // both changes go to UID 2 only.
  EXPECT_THAT(commands, ElementsAre("SELECT \"INBOX\"", "UID SEARCH HEADER MESSAGE-ID \"twice@example.test\"",
                                    "UID FETCH 1,2 (UID BODY.PEEK[HEADER.FIELDS (MESSAGE-ID)])",
                                    "UID STORE 2 -FLAGS (\\Seen)", "UID STORE 2 +FLAGS (\\Flagged)", "LOGOUT"));
  EXPECT_THAT(mailbox("INBOX"), ElementsAre(stored(1, id, {"\\Seen"}), stored(2, id, {"\\Flagged"})));
}

// Dovecot's header search finds seven in seventeen's Message-ID as well.
TEST_F(LiveBackendDovecotTest, ChangesReachOnlyTheMessageWhoseMessageIdIsTheRecordsExactly) {
  // Seven's id is a substring of seventeen's, so the server's header search returns both messages.
  const std::string seven = "7@collide.example";
  const std::string seventeen = "17@collide.example";
  seed_mailbox("INBOX", {seed(seven), seed(seventeen)});

  const MessageRecord starred_seven = record(seven, FolderKind::Inbox, false, true);
  EXPECT_THAT(handle(request::SetFlags{RequestId::generate(), account(), starred_seven}), ElementsAre());
  EXPECT_THAT(mailbox("INBOX"), ElementsAre(stored(1, seven, {"\\Flagged"}), stored(2, seventeen)));

  EXPECT_THAT(handle(request::Purge{RequestId::generate(), account(), starred_seven}), ElementsAre());
  EXPECT_THAT(mailbox("INBOX"), ElementsAre(stored(2, seventeen)));
  // Both the flag change and the expunge reach UID 1 only.
  EXPECT_THAT(commands, IsSupersetOf({"UID STORE 1 +FLAGS (\\Flagged)", "UID EXPUNGE 1"}));
}

TEST_F(LiveBackendDovecotTest, MoveTakesAMessageFromTheMailboxOfItsFolderView) {
  const std::string id = "moving@example.test";
  seed_mailbox("INBOX", {seed(id, "F")});

  // The record's folder view is Starred, so the message is taken from INBOX.
  EXPECT_THAT(handle(request::Move{RequestId::generate(), account(), record(id, FolderKind::Starred, false, true),
                                   FolderKind::Archive}),
              ElementsAre());
  EXPECT_THAT(mailbox("INBOX"), ElementsAre());
  EXPECT_THAT(mailbox("Archive"), ElementsAre(stored(1, id, {"\\Flagged"})));

  // Moving to Starred puts it back in INBOX.
  EXPECT_THAT(
      handle(request::Move{RequestId::generate(), account(), record(id, FolderKind::Archive), FolderKind::Starred}),
      ElementsAre());
  // Back in INBOX the message gets UID 2, because INBOX does not reuse UID 1, and \Flagged travels
  // with it both ways.
  EXPECT_THAT(mailbox("INBOX"), ElementsAre(stored(2, id, {"\\Flagged"})));
  EXPECT_THAT(commands, IsSupersetOf({"SELECT \"INBOX\"", "UID MOVE 1 \"Archive\"", "SELECT \"Archive\"",
                                      "UID MOVE 1 \"INBOX\""}));
}

TEST_F(LiveBackendDovecotTest, PurgeExpungesOnlyItsOwnMessage) {
  // The "T" message already carries \Deleted, which an expunge of the whole mailbox would also
  // remove.
  seed_mailbox("Trash",
               {seed("kept@example.test"), seed("marked-elsewhere@example.test", "T"), seed("purged@example.test")});

  EXPECT_THAT(
      handle(request::Purge{RequestId::generate(), account(), record("purged@example.test", FolderKind::Trash)}),
      ElementsAre());

  EXPECT_THAT(mailbox("Trash"),
              ElementsAre(stored(1, "kept@example.test"), stored(2, "marked-elsewhere@example.test", {"\\Deleted"})));
  // The purged message is marked \Deleted silently and then expunged by its own UID, which leaves
  // UID 2 in place.
  EXPECT_THAT(commands, IsSupersetOf({"UID STORE 3 +FLAGS.SILENT (\\Deleted)", "UID EXPUNGE 3"}));
}

TEST_F(LiveBackendDovecotTest, ChangesToAMessageTheServerNoLongerHasFailWithTheOperationsName) {
  const std::string id = "gone@example.test";
  seed_mailbox("INBOX", {seed(id)});
  // Moves the message to Trash first, so INBOX no longer holds it for the cases below.
  ASSERT_THAT(handle(request::Move{RequestId::generate(), account(), record(id, FolderKind::Inbox), FolderKind::Trash}),
              ElementsAre());

  const struct {
    EngineRequest request;
    const char* operation;
    const char* error;
  } cases[] = {
      {request::SetFlags{RequestId::generate(), account(), record(id, FolderKind::Inbox, true)}, "flag",
       "message not found on the server"},
      {request::Move{RequestId::generate(), account(), record(id, FolderKind::Inbox), FolderKind::Archive}, "move",
       "message not found on the server"},
      {request::Purge{RequestId::generate(), account(), record(id, FolderKind::Inbox)}, "purge",
       "message not found on the server"},
      {request::Purge{RequestId::generate(), account(), MessageRecord{.folder = FolderKind::Trash}}, "purge",
       "message has no Message-ID to locate it on the server"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    const auto events = handle(c.request);
    ASSERT_EQ(events.size(), 1u);
    // The failure's kind must match the request it came from.
    EXPECT_EQ(failure(events).kind, kind_of(c.request));
    EXPECT_EQ(failure(events).operation, c.operation);
    EXPECT_EQ(failure(events).error, c.error);
  }
  // None of the failed requests touched the copy that sits in Trash.
  EXPECT_THAT(mailbox("Trash"), ElementsAre(stored(1, id)));
}

TEST_F(LiveBackendDovecotTest, AWrongPasswordIsReportedAsAnAuthenticationFailure) {
  AccountConfig wrong = account();
  wrong.password = "not-alice-secret";
  const auto events = handle(request::Sync{RequestId::generate(), wrong, FolderKind::Inbox});
  ASSERT_EQ(events.size(), 1u);
  // A failed Sync reports its operation as "fetch", not "sync".
  EXPECT_EQ(failure(events).operation, "fetch");
  EXPECT_EQ(failure(events).error, "authentication failed — check the username and password");
}

TEST_F(LiveBackendDovecotTest, OAuthAccountsLogInWithXOAuth2AsTheirAddressWhenNoUserNameIsSet) {
  // The introspection server accepts "good-token" as alice; any token it was not granted is
  // refused.
  tokens->grant("good-token", alice);
  const AccountConfig oauth{
      .email = alice, .imap_host = "localhost", .imap_port = dovecot.imaps_port(), .auth = AuthKind::OAuth};
  const std::uint64_t now = unix_seconds(std::chrono::system_clock::now());

  store_tokens(alice, {.access_token = "good-token", .expires_in = 3600, .obtained_at = now});
  EXPECT_THAT(handle(request::Connect{RequestId::generate(), oauth}),
              ElementsAre(::testing::VariantWith<event::Connected>(::testing::_),
                          ::testing::VariantWith<event::FoldersListed>(::testing::_)));

  // The refused token surfaces with the same wording as a wrong password.
  store_tokens(alice, {.access_token = "bad-token", .expires_in = 3600, .obtained_at = now});
  const auto refused = handle(request::Connect{RequestId::generate(), oauth});
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(failure(refused).operation, "connect");
  EXPECT_EQ(failure(refused).error, "authentication failed — check the username and password");
}

TEST_F(LiveBackendDovecotTest, AnExpiredTokenIsRefreshedAtTheTokenEndpointBeforeLoggingIn) {
  // The address decides the provider; the user name is what the server knows.
  const std::string gmail_address = "alice@gmail.com";
  // Sets the client id for this test's scope; it reaches the form URL-encoded as "test%20client".
  const ScopedVariable client_id("ORVO_MAIL_GOOGLE_CLIENT_ID", "test client");
  auto endpoint = require(
      orvo::test_servers::TokenEndpointServer::start(R"({"access_token":"refreshed-token","expires_in":3600})"));
  tokens->grant("refreshed-token", alice);
  // Stored without obtained_at, unlike the previous test, and the test expects it to be refreshed
  // before login.
  store_tokens(gmail_address, {.access_token = "stale-token", .refresh_token = "refresh-1", .expires_in = 3600});
  LiveBackendOptions refreshing = options();
  refreshing.token_endpoint = std::make_shared<CurlTokenEndpoint>(endpoint->url());
  // Replaces the fixture's backend with one that refreshes tokens at the local endpoint.
  backend = require(LiveBackend::create(refreshing));

  const AccountConfig oauth{.email = gmail_address,
                            .imap_host = "localhost",
                            .imap_port = dovecot.imaps_port(),
                            .username = alice,
                            .auth = AuthKind::OAuth};
  const auto events = handle(request::Connect{RequestId::generate(), oauth});

  ASSERT_EQ(events.size(), 2u) << (events.empty() ? "" : failure(events).error);
  // Exactly one refresh request was sent, carrying the stored refresh token.
  EXPECT_THAT(endpoint->forms(),
              ElementsAre("grant_type=refresh_token&client_id=test%20client&refresh_token=refresh-1"));
  const auto kept =
      oauth_tokens_from_json(*require(orvo::accounts::SecretVault::open_in(vault.path())).get({gmail_address}));
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->access_token, "refreshed-token");
  // The endpoint's reply had no refresh token, so the stored one is kept next to the new access
  // token.
  EXPECT_EQ(kept->refresh_token, "refresh-1");
}

}  // namespace
}  // namespace mail::engine::live
