/*
 * Drives the list pane through a PaneHarness over a MailFixture and checks what a click on a row,
 * its star, the bulk controls or the refresh button does to the shared MailState. Each press finds
 * its target by region kind and index, and the harness rebuilds regions from the current state
 * before each lookup, so rows follow the list's own order and messages added after the pane is
 * built still get rows. The pane does not act on its own but appends effects to state().effects,
 * which the tests read back by type or position.
 */
#include <gtest/gtest.h>

#include "pane/pane_harness.h"

namespace mail::pane {
namespace {

using message::FolderKind;
using message::MessageId;
using orvo::ui::EventOutcome;
using orvo::ui::Point;
using orvo::ui::PointerButton;

// Counts queued effects of one variant alternative, so a test can check for an effect without
// depending on where it sits among the others.
template <class Effect>
std::size_t count_effects(const state::MailState& state) {
  return std::ranges::count_if(state.effects,
                               [](const state::UiEffect& e) { return std::holds_alternative<Effect>(e); });
}

class ListClicksTest : public ::testing::Test {
 protected:
  // Each call builds a new 600 by 800 list pane at the origin over the fixture's shared state, so
  // changes made through state() are seen by that pane.
  PaneHarness list() { return PaneHarness(PaneKind::List, mail_.shared(), {0, 0, 600, 800}); }
  state::MailState& state() { return mail_.state(); }

  // Holds one account by default; messages added to it get ids {0, n}.
  MailFixture mail_;
};

TEST_F(ListClicksTest, ClickingARowOpensItAndMarksItRead) {
  mail_.add(1, {});
  PaneHarness pane = list();
  // Search focus is set first so the test can show that opening a row takes focus away from the
  // search field.
  state().set_search_focus(true);
  pane.press(PaneHitKind::OpenMessage);
  EXPECT_EQ(state().selected, (MessageId{0, 1}));
  EXPECT_TRUE(mail_.find(1)->read);
  EXPECT_FALSE(state().search_focused);
  EXPECT_EQ(count_effects<state::effect::ShowReader>(state()), 1u);
}

TEST_F(ListClicksTest, OpeningAConversationRowReadsEveryMessageOfIt) {
  // Message 2 joins message 1's conversation through a thread_ref naming 1's message_id, while
  // message 3 has no link and forms its own row. Newest first, the rows are message 3 and then the
  // conversation, hence press index 1. The selection lands on message 1, the conversation's
  // oldest, and the row's unread flag clears once message 2 is read.
  mail_.add(1, {.date = 1, .message_id = "<root@example.org>", .read = true});
  mail_.add(2, {.date = 2, .thread_ref = "<root@example.org>"});
  mail_.add(3, {.date = 3});
  PaneHarness pane = list();
  pane.press(PaneHitKind::OpenMessage, 1);
  EXPECT_EQ(state().selected, (MessageId{0, 1}));
  EXPECT_TRUE(mail_.find(2)->read);
  EXPECT_FALSE(mail_.find(3)->read);  // another row
  EXPECT_FALSE(state().visible_list()[1].unread);
}

TEST_F(ListClicksTest, ClickingADraftEditsItInsteadOfOpeningIt) {
  // In Drafts, a row click queues exactly one EditDraft effect carrying the draft's id and leaves
  // the message unread.
  mail_.add(1, {.folder = FolderKind::Drafts});
  state().current_folder = FolderKind::Drafts;
  PaneHarness pane = list();
  pane.press(PaneHitKind::OpenMessage);
  EXPECT_FALSE(mail_.find(1)->read);
  ASSERT_EQ(state().effects.size(), 1u);
  EXPECT_EQ(std::get<state::effect::EditDraft>(state().effects[0]).id, (MessageId{0, 1}));
}

TEST_F(ListClicksTest, InBulkSelectionRowClicksToggleTheirMessage) {
  mail_.add(1, {});
  // With bulk_mode on, the first press adds the id to bulk_selection and the second removes it;
  // the message is not opened or marked read.
  state().bulk_mode = true;
  PaneHarness pane = list();
  pane.press(PaneHitKind::OpenMessage);
  EXPECT_EQ(state().bulk_selection, (std::vector<MessageId>{{0, 1}}));
  pane.press(PaneHitKind::OpenMessage);
  EXPECT_TRUE(state().bulk_selection.empty());
  EXPECT_FALSE(mail_.find(1)->read);
}

TEST_F(ListClicksTest, ClickingTheStarTogglesItWithoutOpeningTheMessage) {
  mail_.add(1, {});
  PaneHarness pane = list();
  // The star region lies inside the row but is handled apart from it: starring selects nothing and
  // queues no ShowReader.
  pane.press(PaneHitKind::ToggleStar);
  EXPECT_TRUE(mail_.find(1)->starred);
  EXPECT_FALSE(mail_.find(1)->read);
  EXPECT_FALSE(state().selected.has_value());
  EXPECT_EQ(count_effects<state::effect::ShowReader>(state()), 0u);
  pane.press(PaneHitKind::ToggleStar);
  EXPECT_FALSE(mail_.find(1)->starred);
}

TEST_F(ListClicksTest, AConversationRowsStarTurnsOverEveryMessageOfIt) {
  mail_.add(1, {.date = 1, .message_id = "<root@example.org>"});
  mail_.add(2, {.date = 2, .thread_ref = "<root@example.org>", .starred = true});
  PaneHarness pane = list();
  // The star's centre is kept so the tooltip can be asked for again at the same point after each
  // toggle.
  const Point star = pane.region(PaneHitKind::ToggleStar).rect.center();
  EXPECT_EQ(pane.pane().tooltip_at(star), "Unstar (S)");  // the newer message is starred

  // Message 1 starts unstarred and message 2 starred. One press sets every message of the
  // conversation to the same state, all off here, and the next press sets all of them on.
  pane.press(PaneHitKind::ToggleStar);
  EXPECT_FALSE(mail_.find(1)->starred);
  EXPECT_FALSE(mail_.find(2)->starred);
  EXPECT_EQ(pane.pane().tooltip_at(star), "Star (S)");

  pane.press(PaneHitKind::ToggleStar);
  EXPECT_TRUE(mail_.find(1)->starred);
  EXPECT_TRUE(mail_.find(2)->starred);
}

TEST_F(ListClicksTest, SelectAllTakesTheOldestMessageOfEveryConversation) {
  // Builds two conversations of three messages each: roots 11 and 21 with replies 12, 13 and 22,
  // 23. Select all puts one id per row, the conversation's oldest, in row order, so the newer
  // conversation's 21 comes before 11.
  for (std::uint64_t thread : {10, 20}) {
    const std::string root = "<" + std::to_string(thread) + "@example.org>";
    mail_.add(thread + 1, {.date = static_cast<message::Minutes>(thread + 1), .message_id = root});
    mail_.add(thread + 2, {.date = static_cast<message::Minutes>(thread + 2), .thread_ref = root});
    mail_.add(thread + 3, {.date = static_cast<message::Minutes>(thread + 3), .thread_ref = root});
  }
  PaneHarness pane = list();
  // The SelectAllVisible region is looked up only after ToggleBulk turns bulk mode on.
  pane.press(PaneHitKind::ToggleBulk);
  pane.press(PaneHitKind::SelectAllVisible);
  EXPECT_TRUE(state().bulk_mode);
  EXPECT_EQ(state().bulk_selection, (std::vector<MessageId>{{0, 21}, {0, 11}}));
}

TEST_F(ListClicksTest, TurningBulkSelectionOffEmptiesIt) {
  mail_.add(1, {});
  state().set_search_focus(true);
  PaneHarness pane = list();
  // Entering bulk mode drops search focus. The row press then adds message 1 to the selection, so
  // leaving bulk mode has something to empty.
  pane.press(PaneHitKind::ToggleBulk);
  EXPECT_FALSE(state().search_focused);
  pane.press(PaneHitKind::OpenMessage);
  pane.press(PaneHitKind::ToggleBulk);
  EXPECT_FALSE(state().bulk_mode);
  EXPECT_TRUE(state().bulk_selection.empty());
}

TEST_F(ListClicksTest, BulkActionsReportWhatTheyChangedAndPurgingAsksFirst) {
  mail_.add(1, {});
  mail_.add(2, {});
  state().bulk_mode = true;
  state().bulk_selection = {{0, 1}, {0, 2}};
  PaneHarness pane = list();
  // BulkAction regions go by position: 0 archives, 1 marks read, and 3 is the third-slot action
  // that purges when every selected message is in Trash. The status counts only the messages an
  // action changed.
  pane.press(PaneHitKind::BulkAction, 1);  // Mark read
  EXPECT_EQ(state().status, "Mark read 2 messages");

  // The status is cleared so the next check sees only what the repeated action sets; with both
  // messages already read, it sets none.
  state().status.reset();
  pane.press(PaneHitKind::BulkAction, 1);  // nothing left to mark
  EXPECT_FALSE(state().status.has_value());

  pane.press(PaneHitKind::BulkAction, 0);
  EXPECT_EQ(state().status, "Archive 2 messages");
  EXPECT_EQ(mail_.find(1)->folder, FolderKind::Archive);

  mail_.add(3, {.folder = FolderKind::Trash});
  state().bulk_selection = {{0, 3}};
  // Purging queues a ConfirmPurge effect and leaves message 3 in the store.
  pane.press(PaneHitKind::BulkAction, 3);
  EXPECT_EQ(count_effects<state::effect::ConfirmPurge>(state()), 1u);
  EXPECT_NE(mail_.find(3), nullptr);
}

TEST_F(ListClicksTest, RefreshAsksTheServerForTheFolderAndSaysSo) {
  // With no messages the refresh still queues one Request whose Sync names the current folder,
  // Inbox when none was set, and sets a status ending in an ellipsis.
  PaneHarness pane = list();
  pane.press(PaneHitKind::Refresh);
  ASSERT_EQ(state().effects.size(), 1u);
  const auto& request = std::get<state::effect::Request>(state().effects[0]).request;
  EXPECT_EQ(std::get<engine::request::Sync>(request).folder, FolderKind::Inbox);
  EXPECT_EQ(state().status, "Syncing Inbox\u2026");
}

TEST_F(ListClicksTest, SecondaryClickOnARowAsksForItsContextMenu) {
  mail_.add(1, {});
  PaneHarness pane = list();
  // A secondary press at the star's centre goes to the row's context menu, not the star. The menu
  // effect carries the row's id and the press point, and the star stays off.
  const Point at = pane.region(PaneHitKind::ToggleStar).rect.center();
  EXPECT_EQ(pane.press(at, PointerButton::Secondary), EventOutcome::Handled);
  ASSERT_EQ(state().effects.size(), 1u);
  const auto& menu = std::get<state::effect::ContextMenu>(state().effects[0]);
  EXPECT_EQ(menu.id, (MessageId{0, 1}));
  EXPECT_EQ((Point{menu.x, menu.y}), at);
  EXPECT_FALSE(mail_.find(1)->starred);
}

}  // namespace
}  // namespace mail::pane
