/*
 * Scrolls content within a viewport: `place` sets the viewport and the extents, events move a
 * `ScrollOffset`, and any move makes the scrollbar show itself. `place` must come before events,
 * since they are tested against the viewport it stores.
 */
#include "platform/ui/scroll_area.h"

namespace orvo::ui {

void ScrollArea::place(const Rect& viewport, double content_height) {
  viewport_ = viewport;
  offset_.set_extents(content_height, viewport.height());
}

EventOutcome ScrollArea::handle_event(const Event& event, Instant now) {
  if (const auto* wheel = std::get_if<Wheel>(&event)) {
    // A wheel over the viewport is handled even when the offset does not move, so that outer areas
    // do not scroll instead.
    if (!viewport_.contains(wheel->position)) return EventOutcome::Ignored;
    reveal_if(offset_.wheel(*wheel, steps_), now);
    return EventOutcome::Handled;
  }
  const auto* key = std::get_if<KeyPress>(&event);
  // Keys are left for other widgets unless they scroll and the content is taller than the
  // viewport.
  if (key == nullptr || !ScrollOffset::is_scroll_key(*key) || !offset_.overflows()) return EventOutcome::Ignored;
  reveal_if(offset_.key(*key), now);
  return EventOutcome::Handled;
}

void ScrollArea::keep_in_view(double top, double bottom, Instant now) {
  const double origin = content_top();
  // The arguments are in the coordinates of the content's parent; subtracting `content_top()`
  // turns them into offsets within the content.
  reveal_if(offset_.keep_in_view(top - origin, bottom - origin), now);
}

void ScrollArea::paint_scrollbar(Canvas& canvas, const Theme& theme, Instant now) const {
  scrollbar_.paint(canvas, viewport_, offset_, theme, now);
}

void ScrollArea::reveal_if(bool moved, Instant now) {
  if (moved) scrollbar_.reveal(now);
}

}  // namespace orvo::ui
