/*
 * Runs the live IMAP backend against a real Dovecot, started anew for each test in each mailbox
 * layout. The tests check that connecting, syncing, moving and purging use the layout's own
 * mailbox for each folder kind. The fixture builds test certificates, starts Dovecot with one
 * user, and creates a LiveBackend that trusts the certificates' CA and records each IMAP command
 * it sends into `commands`. handle clears that record, runs one request and drains its events, so
 * each assertion on `commands` sees only that request. After a failure, Dovecot's log is printed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/live/live_backend.h"
#include "integration/dovecot_server.h"
#include "integration/results.h"

// One Dovecot per test, arranging its folders as one kind of server in the field
// does; the engine must find and use the right mailbox for every folder in each.

namespace mail::engine::live {
namespace {

using message::FolderKind;
using message::MessageRecord;
using orvo::test_servers::DovecotServer;
using orvo::test_servers::MailboxLayout;
using orvo::test_servers::require;
using orvo::test_servers::SeedMessage;
using orvo::test_servers::StoredMessage;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

const std::string alice = "alice@example.test";
const std::string alice_password = "alice-secret";

// Each message carries its ID in both Subject and Message-ID, so a test can tell which mailbox it
// came from. The fixed Date makes the raw text identical on every run.
SeedMessage seed(const std::string& message_id) {
  return {.raw = "From: Bob <bob@example.test>\r\nTo: " + alice + "\r\nSubject: About " + message_id +
                 "\r\nMessage-ID: <" + message_id + ">\r\nDate: Tue, 14 Nov 2023 22:13:20 +0000\r\n\r\nHello.\r\n"};
}

MessageRecord record(const std::string& message_id, FolderKind folder) {
  return {.message_id = message_id, .folder = folder};
}

std::vector<std::string> message_ids(const std::vector<StoredMessage>& messages) {
  std::vector<std::string> ids;
  for (const StoredMessage& message : messages) ids.push_back(message.message_id);
  return ids;
}

class MailboxLayoutTest : public ::testing::TestWithParam<MailboxLayout> {
 protected:
  std::vector<EngineEvent> handle(EngineRequest request) {
    // A fresh channel for each request means drain returns only the events of this request.
    auto [sender, receiver] = orvo::thread::make_channel<EngineEvent>();
    commands.clear();
    backend->handle(std::move(request), sender);
    return receiver.drain();
  }

  [[nodiscard]] AccountConfig account() const {
    return {.email = alice, .imap_host = "localhost", .imap_port = dovecot.imaps_port(), .password = alice_password};
  }

  // The server's own name for the folder the standard layout calls `standard`.
  [[nodiscard]] std::string mailbox(std::string_view standard) const { return dovecot.mailbox(standard); }

  [[nodiscard]] std::vector<std::string> held_in(std::string_view standard) const {
    return message_ids(require(dovecot.read_back(alice, mailbox(standard))));
  }

  void TearDown() override {
    if (HasFailure()) std::cerr << "Dovecot's log:\n" << dovecot.log();
  }

  // Members are built in declaration order. The certificates must exist before Dovecot and the
  // backend use them, and `commands` must exist before the observer can append to it.
  orvo::test_servers::TestCertificates certificates = require(orvo::test_servers::TestCertificates::create());
  DovecotServer dovecot = require(DovecotServer::start(
      certificates, {.users = {{.name = alice, .password = alice_password}}, .layout = GetParam()}));
  std::vector<std::string> commands;
  std::unique_ptr<LiveBackend> backend =
      require(LiveBackend::create({.extra_trust_anchor = certificates.ca(),
                                   .observer = [this](std::string_view command) { commands.emplace_back(command); }}));
};

const char* const standard_folders[] = {"Sent", "Drafts", "Archive", "Trash", "Junk"};

// Maps a standard display name to its folder kind; a name found nowhere in folder_display_order
// falls back to Inbox.
FolderKind kind_named(std::string_view standard) {
  for (const FolderKind folder : message::folder_display_order) {
    if (message::display_name(folder) == standard) return folder;
  }
  return FolderKind::Inbox;
}

TEST_P(MailboxLayoutTest, ConnectReportsTheMailboxOfEveryFolder) {
  const auto events = handle(request::Connect{RequestId::generate(), account()});

  // Exactly two events are expected. Only the second, the folder listing, is inspected.
  ASSERT_EQ(events.size(), 2u);
  const auto& listed = std::get<event::FoldersListed>(events[1]);
  EXPECT_THAT(listed.folders, Contains(mailbox("Trash")));
  EXPECT_EQ(listed.mailboxes.mailbox(FolderKind::Inbox), "INBOX");
  // Starred has no mailbox of its own and is expected to read INBOX, just as Inbox does.
  EXPECT_EQ(listed.mailboxes.mailbox(FolderKind::Starred), "INBOX");
  for (const char* standard : standard_folders) {
    EXPECT_EQ(listed.mailboxes.mailbox(kind_named(standard)), mailbox(standard)) << standard;
  }
  // Only the courier-like layout is expected to get a plain LIST without the SPECIAL-USE return
  // option; the other two ask for it.
  const std::string list =
      GetParam() == MailboxLayout::courier_like ? "LIST \"\" *" : "LIST \"\" * RETURN (SPECIAL-USE)";
  EXPECT_THAT(commands, ElementsAre("NAMESPACE", list, "LOGOUT"));
}

TEST_P(MailboxLayoutTest, EachFolderViewReadsItsOwnMailbox) {
  for (const char* standard : {"Sent", "Archive", "Trash"})
    require(dovecot.seed(alice, mailbox(standard), {{seed(std::string(standard) + "@example.test")}}));

  for (const char* standard : {"Sent", "Archive", "Trash"}) {
    SCOPED_TRACE(standard);
    const FolderKind folder = kind_named(standard);
    const auto events = handle(request::Sync{RequestId::generate(), account(), folder});
    // When the count is wrong, the first event is taken to be a Failed so that its error is shown.
    // std::get or at throws if it is not a Failed or if there are no events.
    ASSERT_EQ(events.size(), 1u) << std::get<event::Failed>(events.at(0)).error;
    const auto& fetched = std::get<event::MessagesFetched>(events[0]);
    EXPECT_THAT(fetched.messages,
                ElementsAre(Field(&MessageRecord::subject, "About " + std::string(standard) + "@example.test")));
    // The SELECT must name the layout's own mailbox, quoted, rather than the standard name.
    EXPECT_THAT(commands, Contains("SELECT \"" + mailbox(standard) + "\""));
  }
}

TEST_P(MailboxLayoutTest, ArchiveAndDeleteMoveToTheFoldersMailboxes) {
  require(dovecot.seed(alice, "INBOX", {{seed("archived@example.test"), seed("deleted@example.test")}}));

  for (const auto& [id, destination] : {std::pair{"archived@example.test", FolderKind::Archive},
                                        std::pair{"deleted@example.test", FolderKind::Trash}}) {
    SCOPED_TRACE(message::display_name(destination));
    // A successful move produces no events at all.
    EXPECT_THAT(handle(request::Move{RequestId::generate(), account(), record(id, FolderKind::Inbox), destination}),
                IsEmpty());
    if (GetParam() == MailboxLayout::courier_like) {
      // This server offers no MOVE, so the message is copied and then removed.
      EXPECT_THAT(commands, Not(Contains(StartsWith("UID MOVE"))));
      EXPECT_THAT(commands, Contains(StartsWith("UID COPY")));
    }
  }
  // After both moves, INBOX is empty and each message sits only in the mailbox of its destination.
  EXPECT_THAT(held_in("INBOX"), IsEmpty());
  EXPECT_THAT(held_in("Archive"), ElementsAre("<archived@example.test>"));
  EXPECT_THAT(held_in("Trash"), ElementsAre("<deleted@example.test>"));
}

TEST_P(MailboxLayoutTest, PurgeExpungesFromTheTrashMailbox) {
  require(dovecot.seed(alice, mailbox("Trash"), {{seed("kept@example.test"), seed("purged@example.test")}}));

  EXPECT_THAT(
      handle(request::Purge{RequestId::generate(), account(), record("purged@example.test", FolderKind::Trash)}),
      IsEmpty());

  // Only the named message is expunged; its neighbour in the same mailbox stays.
  EXPECT_THAT(held_in("Trash"), ElementsAre("<kept@example.test>"));
  EXPECT_THAT(commands, Contains("SELECT \"" + mailbox("Trash") + "\""));
}

INSTANTIATE_TEST_SUITE_P(Layouts, MailboxLayoutTest,
                         ::testing::Values(MailboxLayout::standard, MailboxLayout::courier_like,
                                           MailboxLayout::provider_like),
                         [](const ::testing::TestParamInfo<MailboxLayout>& info) {
                           // Gives each instantiation a readable suffix such as
                           // Layouts/MailboxLayoutTest.PurgeExpungesFromTheTrashMailbox/standard.
                           // "unknown" covers only a value outside the three cases.
                           switch (info.param) {
                             case MailboxLayout::standard:
                               return "standard";
                             case MailboxLayout::courier_like:
                               return "courier_like";
                             case MailboxLayout::provider_like:
                               return "provider_like";
                           }
                           return "unknown";
                         });

}  // namespace
}  // namespace mail::engine::live
