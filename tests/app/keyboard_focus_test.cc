// Tab, Shift+Tab, Enter and Space over the window's controls, on the sample mailbox.
#include "app/keyboard_focus.h"

#include <gtest/gtest.h>

#include "app/mail_app.h"
#include "app/root_factories.h"
#include "platform/ui/frame_driver.h"
#include "platform/ui/gui_session.h"
#include "platform/ui/input_script.h"

namespace mail::app {
namespace {

using message::FolderKind;
using pane::FolderTarget;
using pane::PaneHitKind;

// Wraps a pane hit kind and an optional payload as a focus control, so expected orders compare
// directly with what focused_control reports.
FocusControl region(PaneHitKind kind, pane::PanePayload payload = {}) { return RegionControl{kind, payload}; }

class KeyboardFocusTest : public ::testing::Test {
 protected:
  // One GuiSession serves the whole suite: it is made before the first test and deleted after the
  // last.
  static void SetUpTestSuite() { session_ = new orvo::ui::GuiSession(); }
  static void TearDownTestSuite() { delete session_; }

  void open(std::string scene) {
    // The driver is built on *root_, so it is reset before root_ is replaced and never refers to a
    // destroyed widget.
    driver_.reset();
    root_ = make_scene_root({.scene = std::move(scene)});
    // 1280x800 at scale 1; a sync then a layout are needed before focus and hit regions exist.
    driver_ = std::make_unique<orvo::ui::FrameDriver>(*root_, orvo::ui::Size{1280, 800}, 1);
    driver_->sync();
    driver_->layout();
  }
  void SetUp() override { open("wide"); }

  void input(std::string_view script) {
    const auto steps = orvo::ui::parse_input_script(script);
    ASSERT_TRUE(steps.has_value()) << steps.error();
    // Each step is followed by a sync and a layout, so the next key acts on the updated window.
    for (const auto& step : *steps) {
      driver_->dispatch(std::get<orvo::ui::Event>(step));
      driver_->sync();
      driver_->layout();
    }
  }
  // Presses Tab until `control` has the focus; fails after a full round.
  void tab_to(const FocusControl& control) {
    // Gives up after 64 presses, and the assertion then reports where focus ended.
    for (int presses = 0; presses < 64 && focused() != control; ++presses) input("key Tab");
    ASSERT_EQ(focused(), control);
  }

  MailApp& app() { return static_cast<MailApp&>(*root_); }
  state::MailState& state() { return app().state(); }
  std::optional<FocusControl> focused() {
    const auto stop = app().focused_control();
    // Keeps only the control and drops the stop's rectangle.
    return stop ? std::optional(stop->control) : std::nullopt;
  }

  static inline orvo::ui::GuiSession* session_ = nullptr;
  std::unique_ptr<orvo::ui::Widget> root_;
  std::unique_ptr<orvo::ui::FrameDriver> driver_;
};

TEST_F(KeyboardFocusTest, TabWalksTheWideWindowInReadingOrderAndWraps) {
  // The reading order starts with the shell toggle and Compose. Each of the two accounts (payload
  // 0 and 1) then gives its open, toggle and settings controls, followed by its folders in display
  // order. The add-account and toolbar controls come last.
  std::vector<FocusControl> expected{ShellControl::SidebarToggle, region(PaneHitKind::Compose),
                                     region(PaneHitKind::OpenAccount, std::size_t{0}),
                                     region(PaneHitKind::ToggleAccount, std::size_t{0}),
                                     region(PaneHitKind::AccountSettings, std::size_t{0})};
  for (const FolderKind folder : message::folder_display_order) {
    expected.push_back(region(PaneHitKind::OpenFolder, FolderTarget{0, folder}));
  }
  for (const PaneHitKind kind : {PaneHitKind::OpenAccount, PaneHitKind::ToggleAccount, PaneHitKind::AccountSettings}) {
    expected.push_back(region(kind, std::size_t{1}));
  }
  for (const FolderKind folder : message::folder_display_order) {
    expected.push_back(region(PaneHitKind::OpenFolder, FolderTarget{1, folder}));
  }
  for (const PaneHitKind kind :
       {PaneHitKind::AddAccount, PaneHitKind::ToggleBulk, PaneHitKind::SearchField, PaneHitKind::Refresh,
        PaneHitKind::Reply, PaneHitKind::Archive, PaneHitKind::Delete, PaneHitKind::StarSelected,
        PaneHitKind::MarkUnread}) {
    expected.push_back(region(kind));
  }

  // Nothing is focused at first, so the first Tab lands on the first control.
  EXPECT_EQ(focused(), std::nullopt) << "nothing is focused at start";
  std::vector<FocusControl> walked;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    input("key Tab");
    ASSERT_TRUE(focused().has_value());
    walked.push_back(*focused());
  }
  EXPECT_EQ(walked, expected);
  // One more Tab wraps to the first control. Two Shift+Tabs from there go back to the last control
  // and then the one before it.
  input("key Tab");
  EXPECT_EQ(focused(), expected.front());
  input("key Shift+Tab; key Shift+Tab");
  EXPECT_EQ(focused(), expected[expected.size() - 2]);
}

TEST_F(KeyboardFocusTest, TheSearchFieldTakesTheCaretWhileFocusedAndTabLeavesIt) {
  tab_to(region(PaneHitKind::SearchField));
  EXPECT_TRUE(state().search_focused);
  // While the field is focused, keys go into the query, and Enter does not act on another control,
  // so bulk mode stays off.
  input("key x; key Enter");
  EXPECT_EQ(state().search_query, "x");
  EXPECT_FALSE(state().bulk_mode);
  input("key Tab");
  EXPECT_EQ(focused(), region(PaneHitKind::ClearSearch)) << "a field with text offers its clear control next";
  EXPECT_FALSE(state().search_focused);
  input("key Tab");
  EXPECT_EQ(focused(), region(PaneHitKind::Refresh));
}

TEST_F(KeyboardFocusTest, EnterAndSpaceClickTheFocusedControl) {
  // Enter opens the focused Starred folder. Space on Refresh then syncs it and shows "Syncing
  // Starred…".
  tab_to(region(PaneHitKind::OpenFolder, FolderTarget{0, FolderKind::Starred}));
  input("key Enter");
  EXPECT_EQ(state().current_folder, FolderKind::Starred);
  tab_to(region(PaneHitKind::Refresh));
  input("key Space");
  EXPECT_EQ(state().status, "Syncing Starred\u2026");
  // From Refresh, two Shift+Tabs pass the empty search field (which has no clear control) and
  // reach ToggleBulk, which Space turns on.
  input("key Shift+Tab; key Shift+Tab; key Space");
  EXPECT_TRUE(state().bulk_mode);
}

TEST_F(KeyboardFocusTest, BrowsingTheListHandsEnterBackToTheRows) {
  tab_to(region(PaneHitKind::OpenFolder, FolderTarget{0, FolderKind::Starred}));
  // Tabbing onto Starred does not open it, so the folder stays the Inbox. Down gives up the focus
  // for list browsing, and Enter then selects row 1 of the visible list instead of opening
  // Starred.
  input("key Down");
  EXPECT_EQ(focused(), std::nullopt);
  input("key Enter");
  EXPECT_EQ(state().current_folder, FolderKind::Inbox);
  EXPECT_EQ(state().selected, state().visible_list().at(1).representative);
}

TEST_F(KeyboardFocusTest, AClickHidesTheFocusAndAnOpenMenuKeepsTab) {
  tab_to(region(PaneHitKind::Compose));
  // A mouse click clears the keyboard focus.
  input("click 700 400");
  EXPECT_EQ(focused(), std::nullopt);
  open("context_menu");
  // In the context_menu scene the open menu takes Tab: it moves the menu's highlight from 0 to 1
  // and focuses no control.
  input("key Tab");
  EXPECT_EQ(app().context_menu()->highlighted(), 1u);
  EXPECT_EQ(focused(), std::nullopt);
}

TEST(ReadingOrderTest, ControlsOfOneLineReadLeftToRightWhateverTheirHeights) {
  // The three stops spanning 12..66 form one line even though their heights differ, and they read
  // by x: ToggleBulk at 30, SearchField at 200, Refresh at 500. Reply, starting at 80, comes after
  // them.
  const std::vector<FocusStop> stops{
      {region(PaneHitKind::Refresh), {500, 12, 540, 54}},
      {region(PaneHitKind::ToggleBulk), {30, 18, 78, 66}},
      {region(PaneHitKind::Reply), {20, 80, 100, 112}},
      {region(PaneHitKind::SearchField), {200, 12, 480, 54}},
  };
  std::vector<FocusControl> order;
  for (const FocusStop& stop : in_reading_order(stops)) order.push_back(stop.control);
  EXPECT_EQ(order, (std::vector{region(PaneHitKind::ToggleBulk), region(PaneHitKind::SearchField),
                                region(PaneHitKind::Refresh), region(PaneHitKind::Reply)}));
}

}  // namespace
}  // namespace mail::app
