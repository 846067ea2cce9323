#pragma once

#include "platform/ui/geometry.h"

namespace mail::pane {

// Everything the reader writes keeps this far from the pane's left and right edges.
inline constexpr double reader_content_inset = 24;

// The band of the pane that text and cards may use, from `top` down.
struct ReaderColumn {
  double left = 0;
  double right = 0;
  double pane_width = 0;

  static ReaderColumn of(const orvo::ui::Rect& pane) {
    return {pane.x0 + reader_content_inset, pane.x1 - reader_content_inset, pane.width()};
  }
  [[nodiscard]] double width() const { return right - left; }
};

// The window ys between which the conversation can be seen. Content outside is laid
// out for its height, which the scrolling needs, but not drawn.
struct VisibleBand {
  double top = 0;
  double bottom = 0;

  static VisibleBand of(const orvo::ui::Rect& viewport) { return {viewport.y0, viewport.y1}; }
  [[nodiscard]] bool shows(double from, double to) const { return to > top && from < bottom; }
};

}  // namespace mail::pane
