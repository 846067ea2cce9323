/*
 * Orders focus stops for keyboard navigation and moves a remembered focused control through them,
 * wrapping at both ends.
 */
#include "app/keyboard_focus.h"

#include <algorithm>

namespace mail::app {

bool takes_keyboard_focus(pane::PaneHitKind kind) {
  return kind != pane::PaneHitKind::OpenMessage && kind != pane::PaneHitKind::ToggleStar;
}

std::vector<FocusStop> in_reading_order(std::vector<FocusStop> stops) {
  const auto top = [](const FocusStop& stop) { return stop.rect.y0; };
  const auto left = [](const FocusStop& stop) { return stop.rect.x0; };
  // Stops sorted by top are grouped into lines, a stop joining while its top is above the lowest
  // bottom so far: A (0–20, x 100), B (5–30, x 10), C (25–40, x 0) form one line ordered C, B, A.
  std::ranges::stable_sort(stops, {}, top);
  auto line = stops.begin();
  while (line != stops.end()) {
    double bottom = line->rect.y1;
    auto end = std::next(line);
    for (; end != stops.end() && end->rect.y0 < bottom; ++end) bottom = std::max(bottom, end->rect.y1);
    std::stable_sort(line, end, [&](const FocusStop& a, const FocusStop& b) { return left(a) < left(b); });
    line = end;
  }
  return stops;
}

void KeyboardFocus::advance(const std::vector<FocusStop>& stops, bool backwards) {
  if (stops.empty()) {
    focused_.reset();
    return;
  }
  const auto count = static_cast<std::ptrdiff_t>(stops.size());
  const FocusStop* current = find(stops);
  // With no current focus, or a focused control not among the stops, forward starts at the first
  // stop and backwards at the last.
  std::ptrdiff_t next = backwards ? count - 1 : 0;
  if (current != nullptr) {
    const std::ptrdiff_t at = current - stops.data();
    next = (at + (backwards ? count - 1 : 1)) % count;
  }
  focused_ = stops[static_cast<std::size_t>(next)].control;
}

const FocusStop* KeyboardFocus::find(const std::vector<FocusStop>& stops) const {
  if (!focused_) return nullptr;
  const auto found = std::ranges::find(stops, *focused_, &FocusStop::control);
  return found == stops.end() ? nullptr : &*found;
}

}  // namespace mail::app
