/*
 * Keeps a scroll offset between zero and the amount the content overflows its viewport, and turns
 * wheel deltas, paging keys and reveal requests into moves of that offset. Every move ends in
 * scroll_to, which clamps and reports whether the offset changed. set_extents re-clamps the
 * current offset, so shorter content or a taller viewport pulls the view back.
 */
#include "platform/ui/scroll_offset.h"

#include <algorithm>
#include <cmath>

namespace orvo::ui {
namespace {

// A page keeps this share of the viewport that was already in view, so the eye has
// something to hold on to.
constexpr double page_share = 0.9;

}  // namespace

// Zero when the content fits: content 300 in a viewport of 500 gives 0, which pins the offset at
// the top.
double ScrollOffset::max_offset() const { return std::max(0.0, content_ - viewport_); }

bool ScrollOffset::set_extents(double content, double viewport) {
  content_ = std::max(0.0, content);
  viewport_ = std::max(0.0, viewport);
  // The old offset is clamped again for the new extents: offset 400 with content 600 and viewport
  // 500 becomes 100.
  return scroll_to(offset_);
}

bool ScrollOffset::scroll_to(double offset) {
  const double before = offset_;
  offset_ = std::clamp(offset, 0.0, max_offset());
  return offset_ != before;
}

bool ScrollOffset::scroll_by(double delta) { return scroll_to(offset_ + delta); }

bool ScrollOffset::wheel(const Wheel& wheel, WheelSteps steps) {
  // A touchpad delta of 10 with a pixel step of 1 moves 10; one wheel notch with a line step of 48
  // moves 48.
  const double distance = wheel.unit == WheelUnit::Pixels ? wheel.dy * steps.pixel : wheel.dy * steps.line;
  return scroll_by(-distance);
}

bool ScrollOffset::is_scroll_key(const KeyPress& key) {
  if (key.modifiers.any_command()) return false;
  return key.key == Key::PageUp || key.key == Key::PageDown || key.key == Key::Home || key.key == Key::End;
}

bool ScrollOffset::key(const KeyPress& key) {
  if (!is_scroll_key(key)) return false;
  switch (key.key) {
    case Key::PageUp: return scroll_by(-viewport_ * page_share);
    case Key::PageDown: return scroll_by(viewport_ * page_share);
    case Key::Home: return scroll_to(0);
    default: return scroll_to(max_offset());
  }
}

bool ScrollOffset::keep_in_view(double start, double end) {
  // A span that starts above the top, or is taller than the viewport, is aligned by its start with
  // the top.
  if (start < offset_ || end - start > viewport_) return scroll_to(start);
  if (end > offset_ + viewport_) return scroll_to(end - viewport_);
  return false;
}

IndexRange ScrollOffset::visible_items(double item_extent, std::size_t count) const {
  if (item_extent <= 0) return {};
  const auto index_at = [&](double rows) { return std::min(count, static_cast<std::size_t>(std::max(0.0, rows))); };
  // Offset 100, viewport 200 and item height 50 give rows floor(2) = 2 up to ceil(6) = 6; index_at
  // clamps both into 0..count.
  return {index_at(std::floor(offset_ / item_extent)), index_at(std::ceil((offset_ + viewport_) / item_extent))};
}

}  // namespace orvo::ui
