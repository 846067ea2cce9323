#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "pane/pane_harness.h"

namespace mail::pane {
namespace {

using orvo::ui::Rect;

// With countable text the header is 66 high and every row 111: 7 of the 12 rows
// start inside an 800-high pane.
constexpr Rect list_rect{280, 0, 700, 800};
constexpr double rows_top = 66;
constexpr double row_height = 111;

class ListScrollTest : public ::testing::Test {
 protected:
  // Message n is dated n, so the rows run from message 12 down to message 1.
  ListScrollTest() {
    for (std::uint64_t n = 1; n <= 12; ++n) mail_.add(n, {.date = static_cast<message::Minutes>(n)});
    mail_.state().layout = {.compact = false, .sidebar_shown = true, .shell_control_rect = Rect{12, 12, 48, 48}};
    mail_.state().repair_selection();
    list_.draw();
  }

  std::optional<Rect> row_of(std::uint64_t n) {
    for (const PaneHit& hit : list_.regions()) {
      const auto* id = std::get_if<message::MessageId>(&hit.payload);
      if (hit.kind == PaneHitKind::OpenMessage && id != nullptr && *id == message::MessageId{0, n}) return hit.rect;
    }
    return std::nullopt;
  }

  MailFixture mail_;
  PaneHarness list_{PaneKind::List, mail_.shared(), list_rect};
};

TEST_F(ListScrollTest, AWheelMovesTheRowsAndAClickLandsOnTheRowDrawnThere) {
  EXPECT_FALSE(row_of(5).has_value());  // the eighth row starts below the pane
  list_.send(orvo::ui::Wheel{.position = {490, 400}, .dy = -2});  // two notches of 48

  // Rows answer only where they show: the first one mostly lies under the header, the
  // eighth reaches past the pane's foot.
  EXPECT_EQ(row_of(12), (Rect{280, rows_top, 700, rows_top + row_height - 96}));
  EXPECT_EQ(row_of(5), (Rect{280, rows_top + 7 * row_height - 96, 700, list_rect.y1}));

  const draw::RecordingCanvas& picture = list_.draw();
  const auto sender = std::ranges::find(picture.texts, std::string("Sender 5"), &draw::DrawnText::text);
  ASSERT_NE(sender, picture.texts.end());
  list_.press({sender->origin.x, sender->origin.y + 4});
  EXPECT_EQ(mail_.state().selected, (message::MessageId{0, 5}));
}

TEST_F(ListScrollTest, ARowMovedToOutOfViewIsScrolledIntoView) {
  struct Step {
    const char* name;
    std::function<void(state::MailState&)> move;
    std::uint64_t shown;
  };
  const Step steps[] = {
      {"Down past the bottom edge", [](state::MailState& s) { s.move_selection(9); }, 3},
      {"Up past the top edge", [](state::MailState& s) { s.move_selection(-9); }, 12},
      {"focus from assistive technology", [](state::MailState& s) { s.list_reveal_requested = message::MessageId{0, 1}; },
       1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.move(mail_.state());
    const std::optional<Rect> row = row_of(step.shown);
    ASSERT_TRUE(row.has_value());
    EXPECT_GE(row->y0, rows_top);
    EXPECT_LE(row->y1, list_rect.y1);
    EXPECT_EQ(row->height(), row_height);
  }
  EXPECT_EQ(mail_.state().selected, (message::MessageId{0, 12}));  // focus leaves the selection alone
}

}  // namespace
}  // namespace mail::pane
