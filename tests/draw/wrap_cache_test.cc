#include "draw/wrap_cache.h"

#include <gtest/gtest.h>

#include "draw/wrap_text.h"
#include "fixed_width_text.h"

namespace mail::draw {
namespace {

constexpr std::string_view paragraph = "A paragraph long enough to wrap onto a few rows";
const orvo::ui::TextStyle style{13.5};

// Whether asking for `paragraph` at `width` in the current frame measured any text.
bool wrapped_afresh(WrapCache& cache, MeasureWatchingText& text, double width) {
  const std::size_t before = text.bytes_measured;
  EXPECT_EQ(cache.wrap(text, paragraph, style, width), wrap_text(FixedWidthText(), paragraph, style, width));
  return text.bytes_measured != before;
}

TEST(WrapCache, ASeenParagraphIsNotMeasuredAgainInTheNextFrame) {
  MeasureWatchingText text;
  WrapCache cache;
  cache.begin_frame();
  EXPECT_TRUE(wrapped_afresh(cache, text, 100));
  EXPECT_FALSE(wrapped_afresh(cache, text, 100));
  cache.begin_frame();
  EXPECT_FALSE(wrapped_afresh(cache, text, 100));
  EXPECT_TRUE(wrapped_afresh(cache, text, 120));  // a resized pane
}

TEST(WrapCache, ATextScaleChangeWrapsAgain) {
  MeasureWatchingText text;
  WrapCache cache;
  EXPECT_TRUE(wrapped_afresh(cache, text, 100));
  text.set_scale(2);
  cache.begin_frame();
  EXPECT_TRUE(wrapped_afresh(cache, text, 100));
}

// What one whole frame did not ask for is gone, so the cache holds what is on show.
TEST(WrapCache, AParagraphLeftOutOfAFrameIsForgotten) {
  MeasureWatchingText text;
  WrapCache cache;
  EXPECT_TRUE(wrapped_afresh(cache, text, 100));
  cache.begin_frame();
  cache.begin_frame();
  EXPECT_TRUE(wrapped_afresh(cache, text, 100));
}

}  // namespace
}  // namespace mail::draw
