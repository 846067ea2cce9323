/*
 * Tests the platform text layout, reached through a frame driver's renderer. It checks caret
 * rectangles and hit tests at UTF-8 character boundaries, word wrapping into stacked lines with
 * selection and line lookup, and the single caret line of an empty paragraph. One GuiSession lives
 * for the whole suite. Each test gets its own root widget and driver, and lay_out builds a
 * paragraph in typography style 2 at a given width.
 */
#include "platform/ui/rich_text_layout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/frame_driver.h"
#include "platform/ui/gui_session.h"

namespace orvo::ui {
namespace {

// The platform's own layout, reached through the renderer of a frame driver.
class RichTextLayoutTest : public ::testing::Test {
 protected:
  // SetUpTestSuite runs before any fixture is constructed, so the session already exists when
  // root_ and driver_ are built.
  static void SetUpTestSuite() { session_ = std::make_unique<GuiSession>(); }
  static void TearDownTestSuite() { session_.reset(); }

  std::unique_ptr<RichTextLayout> lay_out(std::string text, double width, std::vector<TextSpan> spans = {}) {
    return driver_.context().text.lay_out({.text = std::move(text), .style = Typography::style(2), .spans = spans},
                                          width);
  }

  static std::unique_ptr<GuiSession> session_;
  Widget root_;
  // Declared after root_, which it is given, so root_ is constructed first.
  FrameDriver driver_{root_, {800, 600}, 1};
};

std::unique_ptr<GuiSession> RichTextLayoutTest::session_;

TEST_F(RichTextLayoutTest, MapsTheCaretToUtf8OffsetsOfWholeCharacters) {
  // A two-byte letter, a letter with a combining accent and a four-byte emoji (two
  // UTF-16 units).
  const std::string text = "a\u00e9e\u0301\U0001F600b";
  // These are byte offsets of whole characters. a spans 0..1 and the two-byte é 1..3. e with its
  // two-byte combining accent spans 3..6 as one character, the emoji 6..10 and b 10..11. Offsets
  // 2, 4, 5 and 7 to 9 lie inside a character and must never be returned.
  const std::vector<std::size_t> stops = {0, 1, 3, 6, 10, 11};
  // The bold span covers bytes 1 to 6, so the carets are also checked where the style changes.
  const auto layout = lay_out(text, 500, {{.begin = 1, .end = 6, .bold = true}});
  double previous_x = -1;
  for (const std::size_t stop : stops) {
    const Rect caret = layout->caret_rect(stop);
    // Each caret must lie strictly right of the previous one, and a hit test at its own centre
    // maps back to the same stop.
    EXPECT_GT(caret.x0, previous_x) << stop;
    EXPECT_GT(caret.height(), 0) << stop;
    EXPECT_EQ(layout->offset_at({caret.x0, caret.center().y}), stop);
    previous_x = caret.x0;
  }
  // Sweeping every half pixel, up to 20 past the last caret, checks two things. No point lands
  // inside a character, and points beyond the text snap to a stop.
  for (double x = 0; x < previous_x + 20; x += 0.5) {
    EXPECT_TRUE(std::ranges::find(stops, layout->offset_at({x, 5})) != stops.end()) << "at x " << x;
  }
}

// Sixty words at width 200 must wrap. The lines must cover the whole text without gaps, each no
// wider than 200, each directly below the one before, and each break must come after a blank.
TEST_F(RichTextLayoutTest, WrapsAtWordsAndStacksTheLines) {
  std::string text;
  for (int word = 0; word < 60; ++word) text += "word" + std::to_string(word) + " ";
  const auto layout = lay_out(text, 200);
  const std::vector<TextLine>& lines = layout->lines();
  ASSERT_GT(lines.size(), 3u);
  EXPECT_EQ(lines.front().begin, 0u);
  EXPECT_EQ(lines.back().end, text.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_LE(lines[i].box.width(), 200) << i;
    if (i == 0) continue;
    EXPECT_EQ(lines[i].begin, lines[i - 1].end) << i;
    EXPECT_EQ(lines[i].box.y0, lines[i - 1].box.y1) << i;
    EXPECT_EQ(text[lines[i].begin - 1], ' ') << "line " << i << " breaks after a blank";
  }
  // A selection over all the text gives one rectangle per line. One inside a single line gives
  // exactly one.
  EXPECT_EQ(layout->selection_rects(0, text.size()).size(), lines.size());
  EXPECT_EQ(layout->selection_rects(lines[1].begin + 1, lines[1].begin + 2).size(), 1u);
  EXPECT_EQ(layout->line_of(lines[2].begin), 2u);
  EXPECT_EQ(layout->offset_at({0, lines[2].box.center().y}), lines[2].begin);
}

// An empty paragraph still gets one line of positive height, so the caret can be drawn. Any point
// maps to offset 0.
TEST_F(RichTextLayoutTest, AnEmptyParagraphHasOneLineForTheCaret) {
  const auto layout = lay_out("", 200);
  ASSERT_EQ(layout->lines().size(), 1u);
  EXPECT_GT(layout->height(), 10);
  EXPECT_EQ(layout->offset_at({50, 50}), 0u);
  EXPECT_EQ(layout->caret_rect(0).height(), layout->height());
}

}  // namespace
}  // namespace orvo::ui
