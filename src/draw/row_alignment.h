#pragma once

#include <string_view>

#include "platform/ui/text_direction.h"
#include "platform/ui/text_renderer.h"

namespace mail::draw {

// Where a wrapped row of a paragraph starts in a column: at its left edge, or, for
// a right-to-left paragraph, flush with its right edge as its readers expect.
double row_left(const orvo::ui::TextRenderer& text, std::string_view row, const orvo::ui::TextStyle& style,
                orvo::ui::TextDirection direction, double left, double width);

}  // namespace mail::draw
