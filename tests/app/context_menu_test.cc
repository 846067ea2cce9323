/*
 * Checks the per-message context menu: which commands it offers for a message's folder and read
 * state, how keys move its highlight and choose items, where it sits inside the window at a given
 * scale, and how its drawn highlight contrasts with the dark theme. The fixture fills a MailState
 * with one read Inbox message and one unread Archive message. Each test opens a menu on one of
 * them through open_for and then drives or draws that menu.
 */
#include "app/context_menu.h"

#include <gtest/gtest.h>

#include <cmath>

#include "draw/fixed_width_text.h"
#include "draw/recording_canvas.h"

namespace mail::app {
namespace {

using orvo::ui::Key;
using orvo::ui::KeyPress;
using state::MessageCommand;

class ContextMenuTest : public ::testing::Test {
 protected:
  // Message {0,1} is a read Inbox message and {0,2} an unread Archive message; the first test
  // depends on exactly this pair for its item counts and labels.
  ContextMenuTest() : state_({}, 0, nullptr, 0) {
    add({0, 1}, message::FolderKind::Inbox, true);
    add({0, 2}, message::FolderKind::Archive, false);
  }
  void add(message::MessageId id, message::FolderKind folder, bool read) {
    message::MessageRecord record;
    record.id = id;
    record.folder = folder;
    record.read = read;
    state_.store.insert(record);
  }
  // Dereferences the optional from open_for unchecked, so it may only be called with an id that
  // add inserted; an unknown id such as {0,9} gives an empty optional.
  ContextMenu open(message::MessageId id) { return *ContextMenu::open_for(state_, id, {10, 10}); }

  state::MailState state_;
};

TEST_F(ContextMenuTest, InboxMessagesHaveNoMoveToInbox) {
  // The Inbox message gets 8 items and the Archive message 9; the extra item sits at index 7 and
  // is MoveToInbox.
  EXPECT_EQ(open({0, 1}).items().size(), 8u);
  const ContextMenu archived = open({0, 2});
  ASSERT_EQ(archived.items().size(), 9u);
  EXPECT_EQ(archived.items()[7], MessageCommand::MoveToInbox);
  EXPECT_FALSE(ContextMenu::open_for(state_, {0, 9}, {}).has_value());
  // The ToggleRead label follows the message's read flag: the read Inbox message offers "Mark
  // unread", and the unread Archive one offers "Mark read".
  EXPECT_EQ(menu_label(MessageCommand::ToggleRead, state_.store.find({0, 1})), "Mark unread");
  EXPECT_EQ(menu_label(MessageCommand::ToggleRead, state_.store.find({0, 2})), "Mark read");
}

TEST_F(ContextMenuTest, KeysMoveTheHighlightAndChooseItems) {
  ContextMenu menu = open({0, 1});
  // All steps act on one menu in order, so each expected highlight depends on the steps before it.
  // Up from 0 wraps to 7, Tab moves like Down, and End and Home jump to the ends. "U" activates
  // item 3, Backspace item 6 and Space the highlighted item 0, none of them moving the highlight.
  // An unmatched "x" does nothing, and Escape closes.
  const struct {
    KeyPress key;
    std::variant<ContextMenu::Nothing, ContextMenu::Activate, ContextMenu::Close> outcome;
    std::size_t highlighted;
  } steps[] = {
      {{Key::Up}, ContextMenu::Nothing{}, 7},  // wraps to the last
      {{Key::Down}, ContextMenu::Nothing{}, 0},
      {{Key::Tab}, ContextMenu::Nothing{}, 1},
      {{Key::End}, ContextMenu::Nothing{}, 7},
      {{Key::Home}, ContextMenu::Nothing{}, 0},
      {{Key::Character, "U"}, ContextMenu::Activate{3}, 0},
      {{Key::Backspace}, ContextMenu::Activate{6}, 0},
      {{Key::Character, " "}, ContextMenu::Activate{0}, 0},
      {{Key::Character, "x"}, ContextMenu::Nothing{}, 0},
      {{Key::Escape}, ContextMenu::Close{}, 0},
  };
  for (const auto& step : steps) {
    const auto outcome = menu.handle_key(step.key);
    // Only which alternative came back is compared here; an Activate's item index is checked
    // separately below.
    EXPECT_EQ(outcome.index(), step.outcome.index());
    if (const auto* activate = std::get_if<ContextMenu::Activate>(&outcome)) {
      EXPECT_EQ(activate->index, std::get<ContextMenu::Activate>(step.outcome).index);
    }
    EXPECT_EQ(menu.highlighted(), step.highlighted);
  }
}

TEST_F(ContextMenuTest, StaysInsideTheWindowNearItsCorners) {
  const ContextMenu corner = *ContextMenu::open_for(state_, {0, 1}, {1270, 790});
  // Opened at (1270,790), the menu is pushed back inside the 1280x800 window to span 1024..1272 by
  // 450..792, so it is 248 wide and 342 tall.
  EXPECT_EQ(corner.placement({1280, 800}, 1), (orvo::ui::Rect{1024, 450, 1272, 792}));
  const ContextMenu origin = *ContextMenu::open_for(state_, {0, 2}, {0, 0});
  // Opened at (0,0), the menu is moved in to start at (4,4).
  EXPECT_EQ(origin.placement({1280, 800}, 1).origin(), (orvo::ui::Point{4, 4}));
  // At scale 1 the width is 248, so 496 means scale 3 was treated as 2.
  EXPECT_EQ(origin.placement({1280, 800}, 3).width(), 496);  // the scale is clamped to 2
  // The action id holds message {0,1}'s id string and then the item index 2.
  EXPECT_EQ(corner.action_id(2), "mail.context:00000000-0000-0000-0000-000000000001:2");
}

// How far apart two colours stand for the eye: 1 for the same, 21 for black on white.
double contrast(orvo::ui::Color a, orvo::ui::Color b) {
  // Each sRGB channel is linearised and weighted as in the WCAG relative luminance. Adding 0.05 to
  // both sides makes black on white give (1+0.05)/(0+0.05) = 21.
  auto luminance = [](orvo::ui::Color color) {
    auto linear = [](std::uint8_t channel) {
      const double c = channel / 255.0;
      return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.r) + 0.7152 * linear(color.g) + 0.0722 * linear(color.b);
  };
  const double first = luminance(a);
  const double second = luminance(b);
  return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

TEST_F(ContextMenuTest, TheKeyboardHighlightStandsOutFromTheCard) {
  ContextMenu menu = open({0, 1});
  // Two Down presses from item 0 leave item 2, the third row, highlighted.
  menu.handle_key({Key::Down});
  menu.handle_key({Key::Down});
  const orvo::ui::Theme theme = orvo::ui::Theme::dark();
  draw::FixedWidthText text;
  draw::RecordingCanvas canvas(text);
  menu.draw(canvas, theme, state_, {1280, 800}, 1);

  // The third row's top is the menu's top plus a 46-unit offset and two 36-unit rows above it.
  const double third_row_top = menu.placement({1280, 800}, 1).y0 + 46 + 2 * 36;
  // Finding a recorded card whose top equals that row's top shows that the highlighted row is
  // drawn as its own card.
  const auto row = std::ranges::find(canvas.cards, third_row_top, [](const draw::DrawnShape& card) {
    return card.rect.y0;
  });
  ASSERT_NE(row, canvas.cards.end()) << "the third row is highlighted";
  // The highlight must differ from the raised card colour by at least 1.3:1 and keep at least 7:1
  // against the text colour.
  EXPECT_GE(contrast(row->color, theme.colors.raised), 1.3);
  EXPECT_GE(contrast(row->color, theme.colors.text), 7.0) << "its label stays easy to read";
}

}  // namespace
}  // namespace mail::app
