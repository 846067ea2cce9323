/*
 * Tests message commands on a MailState built with one account and five messages. Each command
 * changes the local store at once and queues effects: one engine request per changed message, plus
 * view effects such as ShowList. The fixture clears effects after setup, so each test sees only
 * the effects its own calls queue. Moves to folders the server lacks are refused before anything
 * changes. Bulk commands act on bulk_selection, and permanent deletion is allowed only for
 * all-Trash selections.
 */
#include "state/bulk_commands.h"
#include "state/message_commands.h"

#include <gtest/gtest.h>

namespace mail::state {
namespace {

// Three Inbox messages (newest first: 3, 2, 1), two in Trash, one account.
class CommandsTest : public ::testing::Test {
 protected:
  // repair_selection picks the first Inbox row (message 3, the newest), and the effects it may
  // queue are then cleared.
  CommandsTest() : state_({AccountEntry{.id = "a@example.org", .config = {.email = "a@example.org"}}}, 0, nullptr, 0) {
    add(1, FolderKind::Inbox, 10);
    add(2, FolderKind::Inbox, 20);
    add(3, FolderKind::Inbox, 30);
    add(4, FolderKind::Trash, 40);
    add(5, FolderKind::Trash, 50);
    state_.repair_selection();
    state_.effects.clear();
  }

  // Dates order the list newest first, so message 3 (date 30) heads the Inbox.
  void add(std::uint64_t n, FolderKind folder, message::Minutes date) {
    MessageRecord record;
    record.id = {0, n};
    record.folder = folder;
    record.date = date;
    state_.store.insert(record);
  }

  // Reduces the queued effects to the kinds of their engine requests and ignores view-only
  // effects, so tests can compare what would be sent.
  std::vector<engine::RequestKind> queued_requests() const {
    std::vector<engine::RequestKind> kinds;
    for (const UiEffect& effect : state_.effects) {
      if (const auto* request = std::get_if<effect::Request>(&effect)) kinds.push_back(engine::kind_of(request->request));
    }
    return kinds;
  }

  MailState state_;
};

TEST_F(CommandsTest, LocalChangesShowAtOnceAndQueueOneRequestPerMessage) {
  // Message {0, 9} is not in the store, so only two messages change and two SetFlags requests are
  // queued.
  EXPECT_EQ(state_.apply({.kind = LocalChange::Kind::SetRead, .ids = {{0, 1}, {0, 2}, {0, 9}}, .value = true}), 2u);
  EXPECT_TRUE(state_.store.find({0, 1})->read);
  EXPECT_EQ(queued_requests(), (std::vector{engine::RequestKind::SetFlags, engine::RequestKind::SetFlags}));

  // Marking read again changes nothing and sends nothing.
  state_.effects.clear();
  EXPECT_EQ(state_.apply({.kind = LocalChange::Kind::SetRead, .ids = {{0, 1}}, .value = true}), 0u);
  EXPECT_TRUE(queued_requests().empty());
}

// The request carries the message's Inbox folder as it was before the move, while the store
// already shows Archive.
TEST_F(CommandsTest, MovesCarryTheMessageAsItWasSoTheServerCopyIsFound) {
  run_message_command(state_, MessageCommand::Archive, {0, 2});
  ASSERT_EQ(state_.effects.size(), 1u);
  const auto& move = std::get<engine::request::Move>(std::get<effect::Request>(state_.effects[0]).request);
  EXPECT_EQ(move.message.folder, FolderKind::Inbox);
  EXPECT_EQ(move.destination, FolderKind::Archive);
  EXPECT_EQ(state_.store.find({0, 2})->folder, FolderKind::Archive);
}

TEST_F(CommandsTest, MovesToAFolderTheServerLacksAreRefusedWhole) {
  engine::MailboxMap without_archive;
  without_archive.assign(FolderKind::Trash, "Deleted Items");
  // The map names only a Trash mailbox, so Archive and Junk have no server folder for this
  // account.
  state_.accounts[0].server_mailboxes = without_archive;

  run_message_command(state_, MessageCommand::Archive, {0, 2});
  EXPECT_EQ(state_.store.find({0, 2})->folder, FolderKind::Inbox);
  EXPECT_EQ(state_.status, "Not moved to Archive: this account's server has no Archive folder");
  EXPECT_EQ(state_.status_kind, StatusKind::Refusal);
  state_.bulk_selection = {{0, 1}, {0, 3}};
  // The bulk archive is refused whole: it returns 0 and neither selected message moves.
  EXPECT_EQ(bulk_archive(state_), 0u);
  EXPECT_EQ(state_.store.find({0, 1})->folder, FolderKind::Inbox);
  run_message_command(state_, MessageCommand::MarkJunk, {0, 1});
  EXPECT_EQ(state_.status, "Not moved to Junk: this account's server has no Junk folder");
  EXPECT_TRUE(queued_requests().empty());
  // Refused moves leave no queued request and no unrecorded local change behind.
  EXPECT_TRUE(state_.unrecorded_changes.empty());

  // Trash is there, and Inbox always is.
  run_message_command(state_, MessageCommand::Delete, {0, 3});
  run_message_command(state_, MessageCommand::MoveToInbox, {0, 3});
  // Delete goes to the mapped Trash folder and Inbox needs no mapping, so both moves are queued.
  EXPECT_EQ(queued_requests(), (std::vector{engine::RequestKind::Move, engine::RequestKind::Move}));
  EXPECT_EQ(state_.store.find({0, 3})->folder, FolderKind::Inbox);
}

TEST_F(CommandsTest, WithoutAnAccountChangesStayLocal) {
  state_.accounts.clear();
  run_message_command(state_, MessageCommand::ToggleStar, {0, 1});
  // The star still flips locally even though no request can be queued.
  EXPECT_TRUE(state_.store.find({0, 1})->starred);
  EXPECT_TRUE(queued_requests().empty());
}

TEST_F(CommandsTest, DeleteMovesToTrashAndPurgesWhatIsAlreadyThere) {
  run_message_command(state_, MessageCommand::Delete, {0, 1});
  EXPECT_EQ(state_.store.find({0, 1})->folder, FolderKind::Trash);
  // Message 4 is already in Trash, so Delete purges it from the store and queues a Purge instead
  // of a Move.
  run_message_command(state_, MessageCommand::Delete, {0, 4});
  EXPECT_EQ(state_.store.find({0, 4}), nullptr);
  EXPECT_EQ(queued_requests(), (std::vector{engine::RequestKind::Move, engine::RequestKind::Purge}));
  // Deleting a message that is no longer in the store reports false.
  EXPECT_FALSE(run_message_command(state_, MessageCommand::Delete, {0, 4}));
}

TEST_F(CommandsTest, LeavingTheListSelectsTheFirstRowAndReturnsFromTheReader) {
  state_.selected = MessageId{0, 2};
  // Message 2 was selected but message 1 left. The selection still jumps to the first row, message
  // 3.
  run_message_command(state_, MessageCommand::Archive, {0, 1});  // not the selected one
  EXPECT_EQ(state_.selected, (MessageId{0, 3}));

  state_.layout = {.compact = true, .reader_shown = true};
  state_.effects.clear();
  // In the compact layout with the reader open, junking the shown message picks the new first row
  // (message 2) and queues ShowList to leave the reader.
  run_message_command(state_, MessageCommand::MarkJunk, {0, 3});
  EXPECT_EQ(state_.selected, (MessageId{0, 2}));
  EXPECT_TRUE(std::holds_alternative<effect::ShowList>(state_.effects.back()));
}

TEST_F(CommandsTest, SelectionMovesWithinTheListClamped) {
  // From row 0 (message 3), +1 gives row 1. +5 clamps to the last row (message 1), and -9 clamps
  // back to row 0.
  state_.move_selection(1);
  EXPECT_EQ(state_.selected, (MessageId{0, 2}));
  state_.move_selection(5);
  EXPECT_EQ(state_.selected, (MessageId{0, 1}));
  state_.move_selection(-9);
  EXPECT_EQ(state_.selected, (MessageId{0, 3}));
}

TEST_F(CommandsTest, BulkArchiveEmptiesTheSelectionAndKeepsBulkMode) {
  select_all_visible(state_);
  EXPECT_EQ(state_.bulk_selection.size(), 3u);
  EXPECT_EQ(bulk_archive(state_), 3u);
  EXPECT_TRUE(state_.bulk_mode);
  EXPECT_TRUE(state_.bulk_selection.empty());
  // All three Inbox messages were archived, so no row is left to select.
  EXPECT_FALSE(state_.selected.has_value());  // the Inbox is empty now
}

TEST_F(CommandsTest, PermanentDeletionNeedsAnAllTrashSelection) {
  const struct {
    std::vector<MessageId> selection;
    std::optional<std::string> refusal;
  } cases[] = {
      {{}, "Select messages before deleting them permanently"},
      {{{0, 99}}, "Select messages before deleting them permanently"},
      {{{0, 4}, {0, 1}}, "Permanent deletion requires an all-Trash selection"},
      {{{0, 4}, {0, 99}, {0, 5}}, std::nullopt},
  };
  for (const auto& c : cases) {
    state_.bulk_selection = c.selection;
    const auto check = check_purge(state_);
    if (c.refusal) {
      EXPECT_EQ(std::get<PurgeRefused>(check).status, *c.refusal);
    } else {
      EXPECT_EQ(std::get<PurgeReady>(check).count, 2u);
    }
  }
  state_.bulk_selection = {{0, 4}, {0, 1}};
  // A refused purge deletes nothing, not even the Trash message in the mixed selection.
  EXPECT_EQ(purge_bulk_selection(state_), 0u);
  EXPECT_NE(state_.store.find({0, 4}), nullptr);
  state_.bulk_selection = {{0, 4}, {0, 5}};
  EXPECT_EQ(purge_bulk_selection(state_), 2u);
  EXPECT_EQ(state_.store.find({0, 5}), nullptr);
}

TEST_F(CommandsTest, MessagesPhraseIsSingularForOne) {
  EXPECT_EQ(messages_phrase(1), "1 message");
  EXPECT_EQ(messages_phrase(3), "3 messages");
}

}  // namespace
}  // namespace mail::state
