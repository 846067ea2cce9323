/*
 * Runs the live backend against a Cyrus server started for each test, where alice logs in as
 * "alice" and her folders sit below INBOX with "." between levels. SetUp skips the test when Cyrus
 * cannot run here, and otherwise starts the server before any test body runs. Each test seeds
 * mailboxes on the server, sends one request through handle, and checks the events that come back.
 * It then reads the mailboxes back from the server, so the server's real state is checked and not
 * only what the engine reports. TearDown prints Cyrus's log when a test has failed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "integration/cyrus_server.h"
#include "integration/live_backend_fixture.h"
#include "integration/results.h"

namespace mail::engine::live {
namespace {

using message::FolderKind;
using message::MessageRecord;
using orvo::test_servers::CyrusServer;
using orvo::test_servers::require;
using orvo::test_servers::SeedMessage;
using orvo::test_servers::StoredMessage;
using ::testing::_;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;
using ::testing::VariantWith;

// The account's address, used as its email; on this server it is not the login name.
const std::string alice = "alice@example.test";
// Cyrus, configured as Debian ships it, takes a "." in a user name for a folder
// separator, so the address is not the login.
const std::string alice_login = "alice";
const std::string alice_password = "alice-secret";

// Against Cyrus as Debian configures it: the user's folders live below INBOX
// ("INBOX.Archive"), with "." between the levels, each marked with its special use.
class LiveBackendCyrusTest : public LiveBackendFixture {
 protected:
  void SetUp() override {
    // The skip comes before emplace, so a skipped test leaves cyrus empty, and TearDown must check
    // it before reading the log.
    if (const auto reason = CyrusServer::unavailable()) GTEST_SKIP() << "Cyrus cannot run here: " << *reason;
    // The server only knows alice_login, so every account and seeding call must use that name, not
    // the address.
    cyrus.emplace(require(CyrusServer::start(certificates, {{.name = alice_login, .password = alice_password}})));
  }

  void TearDown() override {
    // The log is printed only on failure; the cyrus check covers tests skipped before the server
    // started.
    if (HasFailure() && cyrus) std::cerr << "Cyrus's master process wrote:\n" << cyrus->log();
  }

  // username is set to the login explicitly; the engine would otherwise have only the address to
  // log in with.
  [[nodiscard]] AccountConfig account() const {
    return {.email = alice,
            .imap_host = "localhost",
            .imap_port = cyrus->imaps_port(),
            .username = alice_login,
            .password = alice_password};
  }

  void seed_mailbox(std::string_view mailbox, const std::vector<SeedMessage>& messages) {
    require(cyrus->seed(alice_login, mailbox, messages));
  }

  [[nodiscard]] std::vector<StoredMessage> mailbox(std::string_view name) const {
    return require(cyrus->read_back(alice_login, name));
  }

  // Held in an optional so the server starts in SetUp, after the availability check, rather than
  // at construction.
  std::optional<CyrusServer> cyrus;
};

TEST_F(LiveBackendCyrusTest, ConnectListsTheMailboxesBelowInbox) {
  // A successful Connect yields exactly Connected then FoldersListed, and the folders come back as
  // full hierarchical names.
  const auto events = handle(request::Connect{RequestId::generate(), account()});

  ASSERT_EQ(events.size(), 2u) << failure_text(events);
  EXPECT_EQ(std::get<event::Connected>(events[0]).email, alice);
  EXPECT_THAT(
      std::get<event::FoldersListed>(events[1]).folders,
      UnorderedElementsAre("INBOX", "INBOX.Sent", "INBOX.Drafts", "INBOX.Archive", "INBOX.Trash", "INBOX.Junk"));
}

TEST_F(LiveBackendCyrusTest, SyncOfTheInboxDeliversTheSeededMessagesWithoutReadingThem) {
  // The flag letters "S" and "F" seed \Seen and \Flagged, as the read-back below expects.
  seed_mailbox("INBOX",
               {seed("plain@example.test"), seed("read@example.test", "S"), seed("starred@example.test", "F")});

  const auto events = handle(request::Sync{RequestId::generate(), account(), FolderKind::Inbox});

  ASSERT_THAT(events, ElementsAre(VariantWith<event::MessagesFetched>(_))) << failure_text(events);
  const auto& result = fetched(events);
  EXPECT_EQ(result.folder, FolderKind::Inbox);
  EXPECT_THAT(subjects(result.messages), UnorderedElementsAre("About plain@example.test", "About read@example.test",
                                                              "About starred@example.test"));
  for (const MessageRecord& message : result.messages) {
    // read and starred must mirror the seeded flags: only the "S" message is read and only the "F"
    // message is starred.
    EXPECT_EQ(message.read, message.message_id == "read@example.test") << *message.message_id;
    EXPECT_EQ(message.starred, message.message_id == "starred@example.test") << *message.message_id;
    EXPECT_EQ(message.folder, FolderKind::Inbox);
  }
  // UIDs follow seed order, and each message keeps exactly its seeded flags, so the sync must not
  // have set \Seen on anything.
  EXPECT_THAT(mailbox("INBOX"), ElementsAre(stored(1, "plain@example.test"), stored(2, "read@example.test", {"\\Seen"}),
                                            stored(3, "starred@example.test", {"\\Flagged"})))
      << "fetching must not mark messages read";
}

TEST_F(LiveBackendCyrusTest, SetFlagsStoresReadAndStarredOnTheServer) {
  const std::string id = "flagged@example.test";
  seed_mailbox("INBOX", {seed(id)});
  // The cases run in order on the same message, so each one starts from the flags the previous one
  // left. The last case clears both flags, which checks that SetFlags removes flags as well as
  // adds them.
  const struct {
    bool read;
    bool starred;
    std::vector<std::string> flags;
  } cases[] = {
      {true, false, {"\\Seen"}},
      {true, true, {"\\Flagged", "\\Seen"}},
      {false, true, {"\\Flagged"}},
      {false, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "read " << c.read << ", starred " << c.starred);
    const auto events =
        handle(request::SetFlags{RequestId::generate(), account(), record(id, FolderKind::Inbox, c.read, c.starred)});
    // A successful SetFlags emits no events at all.
    EXPECT_THAT(events, ElementsAre()) << failure_text(events);
    EXPECT_THAT(mailbox("INBOX"), ElementsAre(stored(1, id, c.flags)));
  }
}

TEST_F(LiveBackendCyrusTest, PurgeExpungesOnlyItsOwnMessage) {
  // The "T" message already carries \Deleted. A plain expunge of the mailbox would remove it too.
  seed_mailbox("INBOX",
               {seed("kept@example.test"), seed("marked-elsewhere@example.test", "T"), seed("purged@example.test")});

  const auto events =
      handle(request::Purge{RequestId::generate(), account(), record("purged@example.test", FolderKind::Inbox)});

  EXPECT_THAT(events, ElementsAre()) << failure_text(events);

  // UID 2 survives with \Deleted, so only UID 3 was expunged.
  EXPECT_THAT(mailbox("INBOX"),
              ElementsAre(stored(1, "kept@example.test"), stored(2, "marked-elsewhere@example.test", {"\\Deleted"})));
}

TEST_F(LiveBackendCyrusTest, AWrongPasswordIsReportedAsAnAuthenticationFailure) {
  // A copy of the working account that differs only in the password.
  AccountConfig wrong = account();
  wrong.password = "not-alice-secret";
  const auto events = handle(request::Connect{RequestId::generate(), wrong});
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(failure(events).operation, "connect");
  EXPECT_EQ(failure(events).error, "authentication failed — check the username and password");
}

// Here no folder view's mailbox is at the top level: the engine has to find each by
// its special use.

TEST_F(LiveBackendCyrusTest, ArchiveMovesTheMessageIntoTheArchiveMailbox) {
  const std::string id = "archived@example.test";
  // Seeded as seen, and the record below says read is true, so the move should carry \Seen along.
  seed_mailbox("INBOX", {seed(id, "S")});

  const auto events =
      handle(request::Move{RequestId::generate(), account(), record(id, FolderKind::Inbox, true), FolderKind::Archive});

  EXPECT_THAT(events, ElementsAre()) << failure_text(events);
  // The message is gone from INBOX and arrives as UID 1 of INBOX.Archive with \Seen kept.
  EXPECT_THAT(mailbox("INBOX"), ElementsAre());
  EXPECT_THAT(mailbox("INBOX.Archive"), ElementsAre(stored(1, id, {"\\Seen"})));
}

TEST_F(LiveBackendCyrusTest, SyncOfEachFolderViewReadsItsSpecialUseMailbox) {
  const struct {
    FolderKind folder;
    const char* mailbox;
  } cases[] = {
      {FolderKind::Sent, "INBOX.Sent"},   {FolderKind::Drafts, "INBOX.Drafts"}, {FolderKind::Archive, "INBOX.Archive"},
      {FolderKind::Trash, "INBOX.Trash"}, {FolderKind::Junk, "INBOX.Junk"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mailbox);
    const std::string id = std::string(c.mailbox) + "@example.test";
    seed_mailbox(c.mailbox, {seed(id)});

    const auto events = handle(request::Sync{RequestId::generate(), account(), c.folder});

    ASSERT_THAT(events, ElementsAre(VariantWith<event::MessagesFetched>(_))) << failure_text(events);
    EXPECT_EQ(fetched(events).folder, c.folder);
    EXPECT_THAT(subjects(fetched(events).messages), ElementsAre("About " + id));
  }
}

}  // namespace
}  // namespace mail::engine::live
