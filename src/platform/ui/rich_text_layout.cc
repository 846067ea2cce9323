/*
 * Builds the geometry of a paragraph from the `lines_` a subclass records, using the subclass's
 * per-line `x_of` and `offset_at_x`. Several of these index `lines_` directly, so they rely on it
 * holding at least one line.
 */
#include "platform/ui/rich_text_layout.h"

#include <algorithm>

namespace orvo::ui {

std::size_t RichTextLayout::line_of(std::size_t offset) const {
  const auto after = std::ranges::upper_bound(lines_, offset, {}, &TextLine::begin);
  return after == lines_.begin() ? 0 : static_cast<std::size_t>(after - lines_.begin()) - 1;
}

std::size_t RichTextLayout::offset_at(Point point) const {
  // Lines run down without gaps: the first that ends below the point is the nearest.
  const auto below = std::ranges::find_if(lines_, [&](const TextLine& line) { return point.y < line.box.y1; });
  // A point below every line falls on the last line; one above the first line falls on the first.
  const std::size_t line = below == lines_.end() ? lines_.size() - 1 : static_cast<std::size_t>(below - lines_.begin());
  return offset_at_x(line, point.x);
}

Rect RichTextLayout::caret_rect(std::size_t offset) const {
  const std::size_t line = line_of(offset);
  const double x = x_of(line, offset);
  return {x, lines_[line].box.y0, x, lines_[line].box.y1};
}

std::vector<Rect> RichTextLayout::selection_rects(std::size_t begin, std::size_t end) const {
  std::vector<Rect> rects;
  for (std::size_t line = line_of(begin); line < lines_.size() && lines_[line].begin <= end; ++line) {
    const TextLine& box = lines_[line];
    const double x0 = x_of(line, std::max(begin, box.begin));
    const double x1 = x_of(line, std::min(end, box.end));
    // Stops when the selection ends exactly where this line begins, so no empty rectangle is added
    // at a wrap.
    if (x0 == x1 && end <= box.begin) break;
    // The minimum and maximum are taken because in right-to-left text x1 can lie left of x0.
    rects.push_back({std::min(x0, x1), box.box.y0, std::max(x0, x1), box.box.y1});
  }
  return rects;
}

}  // namespace orvo::ui
