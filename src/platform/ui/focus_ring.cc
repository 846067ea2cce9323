/*
 * Strokes a rounded outline around a control, outside its bounds.
 */
#include "platform/ui/focus_ring.h"

#include <algorithm>

namespace orvo::ui {
namespace {

constexpr double ring_width = 2;
constexpr double ring_gap = 2;  // between the control and the ring

}  // namespace

void paint_focus_ring(Canvas& canvas, const Rect& control, const Theme& theme) {
  // Growing by 3, the gap plus half the stroke, keeps the stroke's inner edge 2 off the control.
  const Rect ring = control.inset(-(ring_gap + ring_width / 2));
  const double radius = std::min(theme.corner_radius, ring.height() / 2);
  canvas.stroke_rounded_rect(ring, radius, theme.colors.focus_ring, ring_width);
}

}  // namespace orvo::ui
