#pragma once

#include <optional>

#include "platform/ui/overlay_scrollbar.h"
#include "platform/ui/scroll_offset.h"

namespace orvo::ui {

// A band of the window whose content may be taller than the band: the offset, the
// input that moves it and the overlay bar that shows it moving. The owner places
// the area on every layout with its content height, lays content out from
// `content_top()` and clips drawing to `viewport()`. A new area starts at the top.
class ScrollArea {
 public:
  explicit ScrollArea(WheelSteps steps = {}) : steps_(steps) {}

  // Keeps the offset in range for the new extents.
  void place(const Rect& viewport, double content_height);

  [[nodiscard]] const Rect& viewport() const { return viewport_; }
  [[nodiscard]] const ScrollOffset& offset() const { return offset_; }
  // The window y of the content's top edge.
  [[nodiscard]] double content_top() const { return viewport_.y0 - offset_.offset(); }

  // The wheel over the viewport, and Page Up, Page Down, Home and End while the
  // content overflows; anything else is left to the owner.
  EventOutcome handle_event(const Event& event, Instant now);
  // Shows the span between the window ys `top` and `bottom`, as laid out now.
  void keep_in_view(double top, double bottom, Instant now);
  // Back to the top at once, as for new content.
  void reset() { offset_.scroll_to(0); }

  void paint_scrollbar(Canvas& canvas, const Theme& theme, Instant now) const;
  [[nodiscard]] bool needs_animation_frame(Instant now) const { return scrollbar_.fading(now); }
  [[nodiscard]] std::optional<Instant> next_wake(Instant now) const { return scrollbar_.fade_start(now); }

 private:
  void reveal_if(bool moved, Instant now);

  WheelSteps steps_;
  Rect viewport_;
  ScrollOffset offset_;
  OverlayScrollbar scrollbar_;
};

}  // namespace orvo::ui
