/*
 * Tests the mail sidebar through a PaneHarness over a two-account MailFixture. The tests check
 * which hit regions it lays out, in what order and where, and what pressing each region does to
 * MailState and its effect queue. They also check what it draws and the accessibility tree it
 * exposes. Each test edits state() before calling sidebar(), so the pane is built from the state
 * that test needs.
 */
#include <gtest/gtest.h>

#include "pane/pane_harness.h"

namespace mail::pane {
namespace {

using message::FolderKind;
using orvo::ui::Rect;

// The sidebar is 280 wide and 800 high; Compose spans x 12 to 268, leaving 12 on each side.
constexpr Rect sidebar_rect{0, 0, 280, 800};

class SidebarPaneTest : public ::testing::Test {
 protected:
  // The fixture's two accounts are indices 0 and 1, which the region and tree indices below rely
  // on.
  SidebarPaneTest() : mail_(2) {}

  // Builds a new harness on each call, over the fixture's shared state, so earlier edits to
  // state() are part of its layout.
  PaneHarness sidebar() { return PaneHarness(PaneKind::Sidebar, mail_.shared(), sidebar_rect); }
  state::MailState& state() { return mail_.state(); }

  MailFixture mail_;
};

// Each account adds OpenAccount, ToggleAccount and AccountSettings, then its seven folders only
// while expanded. With account 1 collapsed, that gives 1 + 3 + 7 + 3 + 1 = 15 regions.
TEST_F(SidebarPaneTest, RegionsRunFromComposeThroughEveryAccountToAddAccount) {
  state().accounts[1].collapsed = true;
  PaneHarness pane = sidebar();
  using enum PaneHitKind;
  std::vector<PaneHitKind> expected{Compose, OpenAccount, ToggleAccount, AccountSettings};
  // These seven are account 0's folders; the collapsed account 1 adds none.
  expected.insert(expected.end(), 7, OpenFolder);
  expected.insert(expected.end(), {OpenAccount, ToggleAccount, AccountSettings, AddAccount});
  EXPECT_EQ(pane.region_kinds(), expected);

  EXPECT_EQ(pane.region(Compose).rect, (Rect{12, 56, 268, 96}));
  EXPECT_EQ(pane.region(OpenAccount).rect, (Rect{8, 110, 272, 154}));
  // The toggle is the left 28 of the 44-high account row.
  EXPECT_EQ(pane.region(ToggleAccount).rect, (Rect{8, 110, 36, 154}));
  // The settings button is a 30 square inset 7 from the row's top and bottom: 110 + 7 = 117 and
  // 154 - 7 = 147.
  EXPECT_EQ(pane.region(AccountSettings).rect, (Rect{236, 117, 266, 147}));
  // Folder i starts at 160 + 36 × i, so i = 6 gives 376 to 412 and the rows touch.
  EXPECT_EQ(pane.region(OpenFolder, 0).rect, (Rect{14, 160, 270, 196}));
  EXPECT_EQ(pane.region(OpenFolder, 6).rect, (Rect{14, 376, 270, 412}));
  // The next account row starts 16 below the last folder: 412 + 16 = 428.
  EXPECT_EQ(pane.region(OpenAccount, 1).rect, (Rect{8, 428, 272, 472}));
  // Add account sits 16 below the collapsed account's row (472 + 16 = 488) and is 38 high.
  EXPECT_EQ(pane.region(AddAccount).rect, (Rect{8, 488, 272, 526}));

  std::vector<FolderKind> folders;
  for (std::size_t i = 0; i < 7; ++i) {
    // Each OpenFolder payload holds a FolderTarget; std::get throws if a region carries another
    // alternative.
    folders.push_back(std::get<FolderTarget>(pane.region(OpenFolder, i).payload).folder);
  }
  EXPECT_EQ(folders, (std::vector{FolderKind::Inbox, FolderKind::Starred, FolderKind::Sent, FolderKind::Drafts,
                                  FolderKind::Archive, FolderKind::Junk, FolderKind::Trash}));
}

TEST_F(SidebarPaneTest, ComposeSitsBelowTheShellsControlSquare) {
  state().layout.shell_control_rect = Rect{12, 30, 48, 66};
  // Compose moves to 8 below the control's bottom (66 + 8 = 74) and keeps its height of 40.
  EXPECT_EQ(sidebar().region(PaneHitKind::Compose).rect, (Rect{12, 74, 268, 114}));
}

TEST_F(SidebarPaneTest, OpeningAFolderSyncsItAndClosesTheDrawerButKeepsTheListWhereItIs) {
  mail_.add(1, {.folder = FolderKind::Junk});
  state().set_search_query("old query");
  PaneHarness pane = sidebar();
  // Region indices run across accounts: account 0's seven folders come first, so 7 + 5 is the
  // sixth folder of account 1.
  pane.press(PaneHitKind::OpenFolder, 7 + 5);  // the second account's Junk
  EXPECT_EQ(state().current_account, 1u);
  EXPECT_EQ(state().current_folder, FolderKind::Junk);
  EXPECT_EQ(state().search_query, "");
  EXPECT_EQ(state().selected, (message::MessageId{0, 1}));
  // The order matters: the Sync request comes first and CloseDrawer last.
  ASSERT_EQ(state().effects.size(), 2u);
  const auto& sync = std::get<engine::request::Sync>(std::get<state::effect::Request>(state().effects[0]).request);
  EXPECT_EQ(sync.folder, FolderKind::Junk);
  EXPECT_EQ(sync.account.email, "user1@example.org");
  EXPECT_TRUE(std::holds_alternative<state::effect::CloseDrawer>(state().effects[1]));
}

TEST_F(SidebarPaneTest, AccountControlsAndButtons) {
  PaneHarness pane = sidebar();
  // Opening an account switches to it at Inbox and closes the drawer.
  pane.press(PaneHitKind::OpenAccount, 1);
  EXPECT_EQ(state().current_account, 1u);
  EXPECT_EQ(state().current_folder, FolderKind::Inbox);
  EXPECT_TRUE(std::holds_alternative<state::effect::CloseDrawer>(state().effects.back()));

  pane.press(PaneHitKind::ToggleAccount, 0);
  EXPECT_TRUE(state().accounts[0].collapsed);
  // Collapsing account 0 drops its seven folder regions, and only account 1's seven remain.
  EXPECT_EQ(std::ranges::count(pane.region_kinds(), PaneHitKind::OpenFolder), 7);

  // Clearing the queue first makes the next three presses fill indices 0 to 2 in press order.
  state().effects.clear();
  pane.press(PaneHitKind::AccountSettings, 1);
  pane.press(PaneHitKind::AddAccount);
  pane.press(PaneHitKind::Compose);
  ASSERT_EQ(state().effects.size(), 3u);
  const auto& edit = std::get<state::effect::OpenSetup>(state().effects[0]);
  EXPECT_TRUE(edit.edit);
  EXPECT_EQ(edit.account, 1u);
  EXPECT_FALSE(std::get<state::effect::OpenSetup>(state().effects[1]).edit);
  EXPECT_TRUE(std::holds_alternative<state::effect::ComposeNew>(state().effects[2]));
}

TEST_F(SidebarPaneTest, DrawsLabelsAndTheCurrentAccountsUnreadCounts) {
  state().accounts[1].config.display_name.clear();
  state().accounts[1].config.email.clear();
  mail_.add(1, {});
  mail_.add(2, {.read = true});
  mail_.add(3, {.folder = FolderKind::Trash});
  PaneHarness pane = sidebar();
  pane.draw();
  const std::vector<std::string> texts = pane.drawn_texts();
  // With both name and email cleared, the account row falls back to this label.
  EXPECT_EQ(std::ranges::count(texts, "New account"), 1);
  // Both accounts are expanded, so each draws its own folder labels.
  EXPECT_EQ(std::ranges::count(texts, "Junk"), 2);
  // Inbox and Trash hold one unread message each; only the current account shows it.
  EXPECT_EQ(std::ranges::count(texts, "1"), 2);
}

TEST_F(SidebarPaneTest, FolderTreeNamesEveryAccountWithItsFolders) {
  state().accounts[0].collapsed = true;
  // The accessibility root has one child per account and a last child for adding an account.
  const orvo::ui::AccessNode tree = *sidebar().pane().accessibility();
  EXPECT_EQ(tree.label, "Mail folders");
  ASSERT_EQ(tree.children.size(), 3u);
  EXPECT_EQ(tree.children[0].id, "mail.account:0");
  ASSERT_EQ(tree.children[0].children.size(), 1u) << "a collapsed account keeps only its settings button";
  EXPECT_EQ(tree.children[0].children[0].id, "mail.account-settings:0");
  // Index 5 is Junk, as folders keep the fixed Inbox-to-Trash order; at() throws if the account
  // has fewer children.
  const orvo::ui::AccessNode& junk = tree.children[1].children.at(5);
  EXPECT_EQ(junk.label, "Junk");
  EXPECT_EQ(junk.id, "mail.folder:1:junk");
  EXPECT_EQ(tree.children[1].children.back().label, "Account settings");
  EXPECT_EQ(tree.children[2].id, "mail.add-account");
}

// Where the first account's server has neither an Archive nor a Junk mailbox.
void lacks_archive_and_junk(state::AccountEntry& account) {
  // The map names only Sent, Drafts and Trash, each under its display name.
  engine::MailboxMap mailboxes;
  for (const FolderKind folder : {FolderKind::Sent, FolderKind::Drafts, FolderKind::Trash}) {
    mailboxes.assign(folder, std::string(message::display_name(folder)));
  }
  // Only the account passed in gets this list; the other keeps its own server_mailboxes.
  account.server_mailboxes = mailboxes;
}

TEST_F(SidebarPaneTest, AFolderTheServerLacksIsFaintAndSaysSo) {
  lacks_archive_and_junk(state().accounts[0]);
  PaneHarness pane = sidebar();
  const draw::RecordingCanvas& canvas = pane.draw();
  // The expected colours come from the dark theme at scale 1.
  const orvo::ui::Colors colors = orvo::ui::Theme::dark(1).colors;
  // Returns the colour of the nth drawing of a label in draw order, so 0 is account 0 and 1 is
  // account 1; at() throws if the label was drawn fewer times.
  const auto color_of = [&](std::string_view name, std::size_t nth) {
    std::vector<orvo::ui::Color> colors_drawn;
    for (const draw::DrawnText& text : canvas.texts) {
      if (text.text == name) colors_drawn.push_back(text.color);
    }
    return colors_drawn.at(nth);
  };
  EXPECT_EQ(color_of("Archive", 0), colors.text_faint);
  EXPECT_EQ(color_of("Junk", 0), colors.text_faint);
  EXPECT_EQ(color_of("Trash", 0), colors.text_muted);
  EXPECT_EQ(color_of("Archive", 1), colors.text_muted) << "the other account has not been listed";

  const orvo::ui::AccessNode tree = *pane.pane().accessibility();
  const std::vector<orvo::ui::AccessNode>& folders = tree.children.at(0).children;
  // Index 4 is Archive, 5 is Junk and 6 is Trash, which the server does have, so Trash has no
  // description.
  EXPECT_EQ(folders.at(4).id, "mail.folder:0:archive");
  EXPECT_EQ(folders.at(4).description, "Unavailable: this account's server has no Archive folder");
  EXPECT_EQ(folders.at(5).description, "Unavailable: this account's server has no Junk folder");
  EXPECT_EQ(folders.at(6).description, "");
  EXPECT_EQ(tree.children.at(1).children.at(4).description, "");
}

TEST_F(SidebarPaneTest, OpeningAFolderTheServerLacksShowsItWithoutSyncingAndSaysWhy) {
  lacks_archive_and_junk(state().accounts[0]);
  mail_.add(1, {.folder = FolderKind::Archive});
  PaneHarness pane = sidebar();
  // Index 4 is account 0's Archive, which its server lacks.
  pane.press(PaneHitKind::OpenFolder, 4);
  EXPECT_EQ(state().current_folder, FolderKind::Archive);
  EXPECT_EQ(state().selected, (message::MessageId{0, 1})) << "what is kept locally is still shown";
  EXPECT_EQ(state().status, "Archive isn't available: this account's server has no Archive folder");
  EXPECT_EQ(state().status_kind, state::StatusKind::Unavailable);
  // Only CloseDrawer is queued; unlike an available folder, no Sync request is made.
  ASSERT_EQ(state().effects.size(), 1u);
  EXPECT_TRUE(std::holds_alternative<state::effect::CloseDrawer>(state().effects[0]));
}

}  // namespace
}  // namespace mail::pane
