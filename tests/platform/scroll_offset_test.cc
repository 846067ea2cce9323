/*
 * Tests a scroll position held between zero and the amount the content overflows the viewport. The
 * position is moved by offsets, wheel events, paging keys and keep-in-view requests, and the tests
 * also cover the range of fixed-height rows it shows. Each move reports whether the offset
 * changed. An overlay scrollbar is tested too: it stays fully visible for a second after a reveal
 * and then fades out by a quarter second later.
 */
#include "platform/ui/scroll_offset.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/overlay_scrollbar.h"

namespace orvo::ui {
namespace {

Wheel lines(double dy) { return {.dy = dy, .unit = WheelUnit::Lines}; }
Wheel pixels(double dy) { return {.dy = dy, .unit = WheelUnit::Pixels}; }
KeyPress key(Key named, Modifiers modifiers = {}) { return {.key = named, .modifiers = modifiers}; }

TEST(ScrollOffsetTest, StaysBetweenTheStartAndTheOverflow) {
  struct Case {
    const char* name;
    double content;
    double viewport;
    double start;
    std::function<bool(ScrollOffset&)> step;
    double offset;
  };
  // A notch is 48 and a pixel 1, and a negative dy scrolls down, so two notches up from 200 reach
  // 200 - 96 = 104.
  const WheelSteps steps{.line = 48, .pixel = 1};
  // Overflow is 1200 - 500 = 700. A page is 450 here, so page up from 700 gives 250, and shrinking
  // the content to 900 pulls 700 back to 900 - 500 = 400.
  const Case cases[] = {
      {"shorter than the pane", 300, 500, 0, [](ScrollOffset& s) { return s.scroll_by(200); }, 0},
      {"exactly the pane", 500, 500, 0, [&](ScrollOffset& s) { return s.wheel(lines(-3), steps); }, 0},
      {"longer stops at its end", 1200, 500, 0, [](ScrollOffset& s) { return s.scroll_by(10'000); }, 700},
      {"longer stops at its start", 1200, 500, 300, [](ScrollOffset& s) { return s.scroll_by(-1000); }, 0},
      {"a notch down", 1200, 500, 0, [&](ScrollOffset& s) { return s.wheel(lines(-1), steps); }, 48},
      {"two notches up", 1200, 500, 200, [&](ScrollOffset& s) { return s.wheel(lines(2), steps); }, 104},
      {"touchpad pixels", 1200, 500, 0, [&](ScrollOffset& s) { return s.wheel(pixels(-30), steps); }, 30},
      {"scaled touchpad pixels", 1200, 500, 0,
       [](ScrollOffset& s) { return s.wheel(pixels(-30), {.line = 48, .pixel = 0.5}); }, 15},
      {"page down", 1200, 500, 0, [](ScrollOffset& s) { return s.key(key(Key::PageDown)); }, 450},
      {"page up", 1200, 500, 700, [](ScrollOffset& s) { return s.key(key(Key::PageUp)); }, 250},
      {"home", 1200, 500, 300, [](ScrollOffset& s) { return s.key(key(Key::Home)); }, 0},
      {"end", 1200, 500, 300, [](ScrollOffset& s) { return s.key(key(Key::End)); }, 700},
      {"ctrl+end is someone else's", 1200, 500, 300,
       [](ScrollOffset& s) { return s.key(key(Key::End, {.ctrl = true})); }, 300},
      {"shrinking content pulls back", 1200, 500, 700, [](ScrollOffset& s) { return s.set_extents(900, 500); }, 400},
      {"selection past the bottom edge", 1200, 500, 0, [](ScrollOffset& s) { return s.keep_in_view(520, 600); }, 100},
      {"selection past the top edge", 1200, 500, 300, [](ScrollOffset& s) { return s.keep_in_view(200, 280); }, 200},
      {"selection in view", 1200, 500, 100, [](ScrollOffset& s) { return s.keep_in_view(150, 250); }, 100},
      {"span taller than the pane", 1200, 500, 0, [](ScrollOffset& s) { return s.keep_in_view(600, 1200); }, 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScrollOffset scroll;
    scroll.set_extents(c.content, c.viewport);
    scroll.scroll_to(c.start);
    // Each step reports whether the offset moved, which is true exactly when the expected offset
    // differs from the start.
    EXPECT_EQ(c.step(scroll), c.offset != c.start);
    EXPECT_EQ(scroll.offset(), c.offset);
  }
}

TEST(ScrollOffsetTest, VisibleItemsAreThoseAtLeastPartlyInView) {
  struct Case {
    const char* name;
    double viewport;
    double offset;
    std::size_t count;
    IndexRange range;
  };
  const Case cases[] = {
      {"from the top", 500, 0, 11, {0, 6}},
      {"half a row down", 500, 45, 11, {0, 7}},
      {"at the end", 500, 490, 11, {5, 11}},
      {"a row starting at the bottom edge", 450, 0, 11, {0, 5}},
      {"fewer rows than room", 500, 0, 3, {0, 3}},
      {"the middle of a long list", 500, 90.0 * 50'000, 100'000, {50'000, 50'006}},
  };
  // Rows are 90 tall and the range excludes its end. At offset 45 the pane covers 45 to 545, so
  // row 6, starting at 540, shows; a row starting exactly at the bottom edge does not.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScrollOffset scroll;
    scroll.set_extents(90.0 * static_cast<double>(c.count), c.viewport);
    scroll.scroll_to(c.offset);
    EXPECT_EQ(scroll.visible_items(90, c.count), c.range);
  }
}

TEST(OverlayScrollbarTest, RestsForASecondThenFadesAndAsksForFramesOnlyWhileFading) {
  // A default Instant serves as time zero; before any reveal the bar is invisible and has nothing
  // to schedule.
  const Instant start{};
  OverlayScrollbar bar;
  EXPECT_EQ(bar.opacity(start), 0);
  EXPECT_FALSE(bar.fade_start(start).has_value());

  bar.reveal(start);
  const auto at = [&](int ms) { return start + std::chrono::milliseconds(ms); };
  EXPECT_EQ(bar.opacity(at(999)), 1);
  // fade_start tells when frames are next needed: one second after the reveal, then nothing once
  // the fade is over at 1250 ms.
  EXPECT_EQ(bar.fade_start(at(10)), at(1000));
  EXPECT_FALSE(bar.fading(at(999)));
  EXPECT_TRUE(bar.fading(at(1100)));
  EXPECT_GT(bar.opacity(at(1100)), 0);
  EXPECT_LT(bar.opacity(at(1100)), 1);
  EXPECT_EQ(bar.opacity(at(1250)), 0);
  EXPECT_FALSE(bar.fading(at(2000)));
  EXPECT_FALSE(bar.fade_start(at(2000)).has_value());
}

}  // namespace
}  // namespace orvo::ui
