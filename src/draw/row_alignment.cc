/*
 * Places a wrapped row horizontally according to its paragraph's direction.
 */
#include "draw/row_alignment.h"

#include <algorithm>

namespace mail::draw {

double row_left(const orvo::ui::TextRenderer& text, std::string_view row, const orvo::ui::TextStyle& style,
                orvo::ui::TextDirection direction, double left, double width) {
  if (direction == orvo::ui::TextDirection::LeftToRight) return left;
  // A row wider than the column starts at the left edge instead of spilling past it.
  return left + std::max(0.0, width - text.width(row, style));
}

}  // namespace mail::draw
