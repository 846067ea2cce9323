#include "platform/ui/canvas.h"

namespace orvo::ui {

// Draws each line's byte range [begin, end) at the origin plus that line box's top-left corner,
// using the layout's single style and one color.
void Canvas::draw_rich_text(const RichTextLayout& layout, Point origin, Color color) {
  const std::string_view text = layout.text().text;
  for (const TextLine& line : layout.lines()) {
    draw_text(text.substr(line.begin, line.end - line.begin), {origin.x + line.box.x0, origin.y + line.box.y0},
              layout.text().style, color);
  }
}

}  // namespace orvo::ui
