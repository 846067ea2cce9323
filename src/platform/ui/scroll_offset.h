#pragma once

#include <cstddef>

#include "platform/ui/event.h"

namespace orvo::ui {

// What one unit of wheel input is worth in logical pixels: a notch of a mouse wheel
// (a "line") moves `line`; a touchpad's pixel delta is multiplied by `pixel`.
struct WheelSteps {
  double line = 48;
  double pixel = 1;
};

// Items `first` up to, not including, `end`.
struct IndexRange {
  std::size_t first = 0;
  std::size_t end = 0;
  friend bool operator==(const IndexRange&, const IndexRange&) = default;
};

// How far a column of content has moved up under the viewport that shows it. The
// offset always lies between 0 and the amount by which the content overflows the
// viewport: when either extent changes the offset follows, so the view never ends
// in blank space that content could fill. Every operation that moves the offset
// says whether it moved.
class ScrollOffset {
 public:
  [[nodiscard]] double offset() const { return offset_; }
  [[nodiscard]] double content() const { return content_; }
  [[nodiscard]] double viewport() const { return viewport_; }
  [[nodiscard]] double max_offset() const;
  [[nodiscard]] bool overflows() const { return max_offset() > 0; }

  bool set_extents(double content, double viewport);
  bool scroll_to(double offset);
  bool scroll_by(double delta);
  // Positive deltas move towards the start, as the wheel reports them.
  bool wheel(const Wheel& wheel, WheelSteps steps);
  // Page Up and Page Down move by most of a viewport, keeping a sliver of what was
  // seen; Home and End go to the ends. Other keys, or any of them with Ctrl, Alt or
  // Meta held, do nothing.
  bool key(const KeyPress& key);
  [[nodiscard]] static bool is_scroll_key(const KeyPress& key);
  // Moves as little as needed to show the span from `start` to `end` (content
  // coordinates); a span taller than the viewport shows its start.
  bool keep_in_view(double start, double end);

  // The items of height `item_extent`, `count` of them from content y 0, that are
  // at least partly in view.
  [[nodiscard]] IndexRange visible_items(double item_extent, std::size_t count) const;

 private:
  double offset_ = 0;
  double content_ = 0;
  double viewport_ = 0;
};

}  // namespace orvo::ui
