/*
 * Draws the shown excerpt of a text body, one source line at a time. Each line is wrapped through
 * the cache and aligned by its paragraph direction. Only rows inside the band are drawn, but every
 * row still counts toward the height. The returned position is therefore the body's full end
 * wherever the band lies.
 */
#include "pane/message_body.h"

#include <algorithm>
#include <string>
#include <vector>

#include "draw/body_excerpt.h"
#include "draw/row_alignment.h"
#include "draw/split_lines.h"

namespace mail::pane {
namespace {

constexpr double empty_line_advance = 8;
constexpr double shortest_line = 18;
constexpr double line_gap = 2;
const orvo::ui::TextStyle body_style{13};

// Any line beginning with '>' takes the quote colour.
orvo::ui::Color line_color(std::string_view line, const orvo::ui::Colors& colors) {
  return line.starts_with('>') ? colors.quote : colors.text;
}

// One line of the body wrapped to the column from `top`. Returns where the next starts.
double draw_line(orvo::ui::Canvas& canvas, std::string_view line, orvo::ui::Color color, const ReaderColumn& column,
                 double top, const VisibleBand& band, draw::WrapCache& wraps) {
  // An empty line draws nothing and advances only 8.
  if (line.empty()) return top + empty_line_advance;
  const orvo::ui::TextRenderer& text = canvas.text();
  const double row_height = text.line_height(body_style);
  const std::vector<std::string>& rows = wraps.wrap(text, line, body_style, column.width());
  const orvo::ui::TextDirection direction = orvo::ui::paragraph_direction(line);
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const double row_top = top + static_cast<double>(row) * row_height;
    // The whole line's direction aligns each of its wrapped rows, so the rows of one paragraph
    // align alike.
    const double left = draw::row_left(text, rows[row], body_style, direction, column.left, column.width());
    if (band.shows(row_top, row_top + row_height)) canvas.draw_text(rows[row], {left, row_top}, body_style, color);
  }
  // A line takes at least 18 plus a gap of 2. Example: three rows of 17 advance 53, and one row of
  // 15 advances 20.
  return top + std::max(static_cast<double>(rows.size()) * row_height, shortest_line) + line_gap;
}

}  // namespace

double draw_message_body(orvo::ui::Canvas& canvas, const orvo::ui::Theme& theme, std::string_view body,
                         const ReaderColumn& column, double top, const VisibleBand& band, draw::WrapCache& wraps) {
  const draw::BodyExcerpt shown = draw::body_excerpt(body);
  for (std::string_view line : draw::split_lines(shown.text)) {
    top = draw_line(canvas, line, line_color(line, theme.colors), column, top, band, wraps);
  }
  if (shown.note) {
    // The truncation note follows an extra gap of 8 and is drawn muted.
    top = draw_line(canvas, *shown.note, theme.colors.text_muted, column, top + empty_line_advance, band, wraps);
  }
  return top;
}

}  // namespace mail::pane
