/*
 * Tests the setup sheet in two layers. layout_setup_sheet maps window size, scale, a
 * SetupSheetShape and a scroll offset to control rectangles and hit testing. SetupSheetView keeps
 * a scroll offset and its last layout, and routes keys, wheel, clicks and accessibility actions to
 * a SetupSheet and its SetupHost. The view tests call place() before reading layout(). send()
 * builds a fresh FrameContext from window_ and scale_ on every event, so changing window_ affects
 * the next event.
 */
#include "pane/setup_sheet_view.h"

#include <gtest/gtest.h>

#include "pane_harness.h"
#include "setup/offline_setup.h"

namespace mail::pane {
namespace {

using orvo::ui::Point;
using orvo::ui::Rect;
using orvo::ui::Size;
using setup::SetupButton;
using setup::SetupField;

// Button widths are fixed, so layouts differ only by the three flags, the window, the scale and
// the scroll.
SetupSheetShape shape(bool editing = false, bool oauth = false, bool error = false) {
  return {.editing = editing, .oauth = oauth, .error_shown = error, .primary_width = 120, .oauth_width = 180,
          .cancel_width = 80, .remove_width = 90};
}

// At 1100 wide the card is 600 and the first two fields share a row. At 560 the card fills the
// width less 24 on each side and the fields stack.
TEST(SetupSheetLayout, TwoColumnsWhereThereIsRoomOneOtherwise) {
  const SetupSheetLayout wide = layout_setup_sheet({1100, 780}, 1, shape(), 0);
  EXPECT_TRUE(wide.two_columns);
  EXPECT_EQ(wide.modal.card.width(), 600);
  EXPECT_EQ(wide.fields[0]->box.y0, wide.fields[1]->box.y0);
  EXPECT_LT(wide.fields[0]->box.x1, wide.fields[1]->box.x0);

  const SetupSheetLayout narrow = layout_setup_sheet({560, 860}, 1, shape(), 0);
  EXPECT_FALSE(narrow.two_columns);
  EXPECT_EQ(narrow.modal.card.width(), 560 - 2 * 24);
  EXPECT_GT(narrow.fields[1]->box.y0, narrow.fields[0]->box.y1);
  // Fields follow the order Tab visits them, down the sheet.
  for (std::size_t i = 1; i < setup::field_count; ++i) {
    EXPECT_GE(narrow.fields[i]->box.y0, narrow.fields[i - 1]->box.y0) << i;
  }
}

// Adding shows the password field and none of the OAuth, remove or error controls. Editing an
// OAuth account with an error drops the password and shows the rest.
TEST(SetupSheetLayout, ShowsOnlyTheControlsOfTheSheetsState) {
  const SetupSheetLayout adding = layout_setup_sheet({1100, 780}, 1, shape(), 0);
  EXPECT_TRUE(adding.fields[setup::index_of(SetupField::Password)].has_value());
  EXPECT_FALSE(adding.oauth_button || adding.oauth_note || adding.remove || adding.error);

  const SetupSheetLayout oauth = layout_setup_sheet({1100, 780}, 1, shape(true, true, true), 0);
  EXPECT_FALSE(oauth.fields[setup::index_of(SetupField::Password)].has_value());
  ASSERT_TRUE(oauth.oauth_button && oauth.remove && oauth.error);
  EXPECT_EQ(oauth.oauth_button->y0, oauth.auth_choice.y0);  // beside the choice
  EXPECT_EQ(oauth.remove->x0, oauth.modal.content.x0);
  EXPECT_EQ(oauth.save.x1, oauth.modal.content.x1);

  // Each rectangle the layout reports hit-tests, at its centre, back to the same control. rect_of
  // yields nothing for controls hidden in that state, so those are skipped.
  for (const auto& layout : {adding, oauth}) {
    for (const SetupField field : setup::all_fields) {
      if (const auto rect = layout.rect_of(field)) {
        EXPECT_EQ(layout.control_at(rect->center()), setup::SetupControl(field));
      }
    }
    for (const SetupButton button : {SetupButton::AuthPassword, SetupButton::AuthOAuth, SetupButton::OAuthSignIn,
                                     SetupButton::ImapTls, SetupButton::SmtpTls, SetupButton::Save, SetupButton::Cancel,
                                     SetupButton::Remove}) {
      if (const auto rect = layout.rect_of(button)) {
        EXPECT_EQ(layout.control_at(rect->center()), setup::SetupControl(button));
      }
    }
  }
}

// A sheet taller than the window scrolls under its card; what has scrolled out of
// the card cannot be clicked.
TEST(SetupSheetLayout, ATallSheetScrollsInsideTheCard) {
  // At scale 1.5 a 500-high window cannot hold the sheet, so content_height exceeds the content
  // area and the card sits 24 from the top.
  const Size window{560, 500};
  const SetupSheetLayout top = layout_setup_sheet(window, 1.5, shape(), 0);
  EXPECT_GT(top.content_height, top.modal.content.height());
  EXPECT_EQ(top.modal.card.y0, 24);
  // A scroll of 200 moves the first field up by exactly 200. Its centre then lies above the
  // content area, so control_at finds nothing there.
  const SetupSheetLayout scrolled = layout_setup_sheet(window, 1.5, shape(), 200);
  EXPECT_EQ(scrolled.fields[0]->box.y0, top.fields[0]->box.y0 - 200);
  EXPECT_LT(scrolled.fields[0]->box.center().y, scrolled.modal.content.y0);
  EXPECT_EQ(scrolled.control_at(scrolled.fields[0]->box.center()), std::nullopt);
}

class SetupSheetViewTest : public ::testing::Test {
 protected:
  // The text measurer takes the fixture's scale; a test that changes scale_ must set it again, as
  // the click test does.
  SetupSheetViewTest() : state_({}, 0, nullptr, 0) { text_.set_scale(scale_); }

  orvo::ui::FrameContext context() { return {.now = {}, .window = window_, .text_scale = scale_, .text = text_}; }
  void send(const orvo::ui::Event& event) { view_.handle_event(event, context(), sheet_, host_); }
  void place() { view_.place(sheet_, window_, scale_, text_); }
  // Dereferences the field's optional box, so only fields shown in the current layout may be asked
  // for.
  [[nodiscard]] Rect box(SetupField field) const { return view_.layout().fields[setup::index_of(field)]->box; }
  [[nodiscard]] bool in_view(SetupField field) const {
    const Rect& content = view_.layout().modal.content;
    // True only when the box lies wholly inside the content area, not merely overlapping it.
    return box(field).y0 >= content.y0 && box(field).y1 <= content.y1;
  }

  Size window_{560, 500};
  double scale_ = 1.5;
  CountableText text_;
  orvo::ui::Theme theme_ = orvo::ui::Theme::dark(1.5);
  state::MailState state_;
  std::optional<std::filesystem::path> folder_;
  setup::SetupHost host_{state_, folder_, false};
  setup::SetupSheet sheet_{setup::offline_setup_services()};
  SetupSheetView view_{theme_};
};

// Two Shift+Tabs from the opening focus pass DisplayName and reach SmtpPort, which starts out of
// view. Focusing it must raise the scroll offset, and Tab back to DisplayName brings that field
// into view again.
TEST_F(SetupSheetViewTest, FocusingAFieldScrollsItIntoView) {
  sheet_.open_for_adding();
  place();
  ASSERT_FALSE(in_view(SetupField::SmtpPort));
  send(orvo::ui::KeyPress{.key = orvo::ui::Key::Tab, .modifiers = {.shift = true}});
  EXPECT_EQ(sheet_.focus(), SetupField::DisplayName);
  send(orvo::ui::KeyPress{.key = orvo::ui::Key::Tab, .modifiers = {.shift = true}});
  EXPECT_EQ(sheet_.focus(), SetupField::SmtpPort);
  EXPECT_TRUE(in_view(SetupField::SmtpPort));
  EXPECT_GT(view_.scroll_offset(), 0);
  send(orvo::ui::KeyPress{.key = orvo::ui::Key::Tab});
  EXPECT_TRUE(in_view(SetupField::DisplayName));
}

// Lines move 40 a line; pixels are divided by the scale. A sheet that fits does not move.
TEST_F(SetupSheetViewTest, TheWheelScrollsOnlyASheetThatOverflows) {
  sheet_.open_for_adding();
  place();
  const double overflow = view_.layout().content_height - view_.layout().modal.content.height();
  ASSERT_GT(overflow, 120);
  // Two lines at 40 each give 80; then 30 pixels at scale 1.5 add 20, giving 100.
  send(orvo::ui::Wheel{.dy = -2});
  EXPECT_EQ(view_.scroll_offset(), 80);
  send(orvo::ui::Wheel{.dy = -30, .unit = orvo::ui::WheelUnit::Pixels});
  EXPECT_EQ(view_.scroll_offset(), 100);
  // A large scroll stops at the overflow, and one the other way stops at zero.
  send(orvo::ui::Wheel{.dy = -100});
  EXPECT_EQ(view_.scroll_offset(), overflow);
  send(orvo::ui::Wheel{.dy = 100});
  EXPECT_EQ(view_.scroll_offset(), 0);

  // The window comes from the context of each event, so once the sheet fits, the wheel leaves the
  // offset at zero without another place().
  window_ = {1100, 900};
  send(orvo::ui::Wheel{.dy = -2});
  EXPECT_EQ(view_.scroll_offset(), 0);
  EXPECT_EQ(setup_sheet_wheel_steps(0).pixel, 100);
}

TEST_F(SetupSheetViewTest, KeysTypeIntoTheFocusedFieldAndEscapeCloses) {
  sheet_.open_for_adding();
  place();
  // Typing this address switches the form's auth to OAuth; after place() the password field is no
  // longer laid out.
  for (const char* typed : {"a", "@", "g", "m", "a", "i", "l", ".", "c", "o", "m"}) {
    send(orvo::ui::KeyPress{.text = typed});
  }
  EXPECT_EQ(sheet_.form()[SetupField::Email], "a@gmail.com");
  EXPECT_EQ(sheet_.form().auth, engine::AuthKind::OAuth);
  place();
  EXPECT_FALSE(view_.layout().fields[setup::index_of(SetupField::Password)].has_value());
  send(orvo::ui::KeyPress{.key = orvo::ui::Key::Escape});
  EXPECT_FALSE(sheet_.is_open());
}

// Editing an account with IMAP TLS on. Clicking the toggle turns TLS off and sets the IMAP port to
// 143. While editing, remove is the last accessible child. A press at (5, 5), outside the card,
// closes the sheet.
TEST_F(SetupSheetViewTest, ClicksReachTheControlsAndThePressOutsideCloses) {
  window_ = {1100, 780};
  scale_ = 1;
  text_.set_scale(1);
  sheet_.open_for_editing(0, {{.id = "a@example.org", .config = {.email = "a@example.org", .imap_tls = true}}});
  place();
  send(orvo::ui::PointerPress{.position = view_.layout().imap_tls.toggle.center()});
  EXPECT_FALSE(sheet_.form().imap_tls);
  EXPECT_EQ(sheet_.form()[SetupField::ImapPort], "143");
  send(orvo::ui::PointerPress{.position = box(SetupField::ImapHost).center()});
  EXPECT_EQ(sheet_.focus(), SetupField::ImapHost);
  EXPECT_EQ(view_.accessibility(sheet_).children.back().id, "mail.setup:remove");
  send(orvo::ui::PointerPress{.position = {5, 5}});
  EXPECT_FALSE(sheet_.is_open());
}

// Actions work by control id without place(), but hidden controls refuse them. Remove exists only
// when editing, OAuth sign-in only once OAuth is chosen, and after choosing OAuth the password
// field (field 3) can no longer be set.
TEST_F(SetupSheetViewTest, ActionsReachShownControlsOnly) {
  sheet_.open_for_adding();
  using orvo::ui::SemanticKind;
  EXPECT_TRUE(view_.perform({.id = "mail.setup:field:6", .kind = SemanticKind::SetValue, .value = "smtp.example.org"},
                            sheet_, host_));
  EXPECT_EQ(sheet_.form()[SetupField::SmtpHost], "smtp.example.org");
  EXPECT_TRUE(view_.perform({.id = "mail.setup:field:4", .kind = SemanticKind::Focus}, sheet_, host_));
  EXPECT_EQ(sheet_.focus(), SetupField::ImapHost);
  EXPECT_FALSE(view_.perform({.id = "mail.setup:remove"}, sheet_, host_));
  EXPECT_FALSE(view_.perform({.id = "mail.setup:oauth-sign-in"}, sheet_, host_));
  EXPECT_FALSE(view_.perform({.id = "mail.setup:field:9", .kind = SemanticKind::SetValue}, sheet_, host_));
  EXPECT_TRUE(view_.perform({.id = "mail.setup:auth-oauth"}, sheet_, host_));
  EXPECT_FALSE(view_.perform({.id = "mail.setup:field:3", .kind = SemanticKind::SetValue, .value = "pw"}, sheet_, host_));
  EXPECT_TRUE(view_.perform({.id = "mail.setup:cancel"}, sheet_, host_));
  EXPECT_FALSE(sheet_.is_open());
}

}  // namespace
}  // namespace mail::pane
