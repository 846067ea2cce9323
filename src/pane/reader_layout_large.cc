#include "pane/reader_layout_large.h"

#include <algorithm>

#include "draw/body_excerpt.h"
#include "draw/row_alignment.h"
#include "draw/split_lines.h"
#include "message/date_format.h"
#include "message/subject.h"
#include "pane/reader_geometry.h"
#include "pane/row_text.h"

namespace mail::pane {
namespace {

using orvo::ui::Canvas;
using orvo::ui::Color;
using orvo::ui::FontWeight;
using orvo::ui::TextStyle;

constexpr double subject_top = 124;
constexpr double narrowest_wrap = 120;
constexpr double subject_to_summary = 10;
constexpr double summary_to_messages = 38;
constexpr double line_step = 28;
constexpr double body_to_separator = 12;
constexpr double separator_to_next = 16;
constexpr double bottom_margin = 30;  // below the last message when scrolled to the end
const TextStyle subject_style{20, FontWeight::Bold};
const TextStyle summary_style{12};
const TextStyle sender_style{14, FontWeight::Semibold};
const TextStyle date_style{11.5};
const TextStyle body_style{13.5};

// Where the text of the layout goes: from `left`, `width` wide; it shows inside `band`
// and is wrapped through `wraps`.
struct TextColumn {
  double left = 0;
  double width = 0;
  VisibleBand band;
  draw::WrapCache& wraps;
};

// Text wrapped to the column from `top` down, each paragraph on its own lines; rows
// outside the band are not drawn. Returns where the text ends.
double draw_wrapped(Canvas& canvas, const TextColumn& column, std::string_view text, const TextStyle& style,
                    Color color, double top) {
  const double row_height = canvas.text().line_height(style);
  for (std::string_view paragraph : draw::split_lines(text)) {
    const orvo::ui::TextDirection direction = orvo::ui::paragraph_direction(paragraph);
    for (const std::string& row : column.wraps.wrap(canvas.text(), paragraph, style, column.width)) {
      const double left = draw::row_left(canvas.text(), row, style, direction, column.left, column.width);
      if (column.band.shows(top, top + row_height)) canvas.draw_text(row, {left, top}, style, color);
      top += row_height;
    }
  }
  return top;
}

// As much of a body as the reader lays out, and below it the note that says when that
// is not all of it, set apart by an empty row. Returns where the body ends.
double draw_body(Canvas& canvas, const orvo::ui::Colors& colors, const TextColumn& column, std::string_view body,
                 double top) {
  const draw::BodyExcerpt shown = draw::body_excerpt(body);
  top = draw_wrapped(canvas, column, shown.text, body_style, colors.text, top);
  if (!shown.note) return top;
  const double empty_row = canvas.text().line_height(body_style);
  return draw_wrapped(canvas, column, *shown.note, body_style, colors.text_muted, top + empty_row);
}

// Large text can be taller than the fixed step from one line to the next; the step
// grows with it so that sender, date and body never overlap.
double step_below(Canvas& canvas, const TextStyle& style) {
  return std::max(line_step, canvas.text().line_height(style));
}

// Sender, date and body of one message from `top`, and the separator below. Returns
// where the next message starts.
double draw_message_block(Canvas& canvas, const orvo::ui::Colors& colors, const TextColumn& column,
                          const message::MessageRecord& message, double top) {
  canvas.draw_text(sender_text(message.from), {column.left, top}, sender_style, colors.text, column.width);
  top += step_below(canvas, sender_style);
  canvas.draw_text(message::format_full_date(message.date), {column.left, top}, date_style, colors.text_muted,
                   column.width);
  top += step_below(canvas, date_style);
  const double separator = draw_body(canvas, colors, column, message.body, top) + body_to_separator;
  canvas.hairline({column.left, separator}, {column.left + column.width, separator}, colors.border);
  return separator + separator_to_next;
}

}  // namespace

double draw_large_layout(Canvas& canvas, const PaneFrame& frame, const Conversation& conversation,
                         draw::WrapCache& wraps, double shift, const VisibleBand& band) {
  const orvo::ui::Colors& colors = frame.theme.colors;
  const TextColumn column{.left = frame.rect.x0 + reader_content_inset,
                          .width = std::max(frame.rect.width() - 2 * reader_content_inset, narrowest_wrap),
                          .band = band,
                          .wraps = wraps};
  double top = draw_wrapped(canvas, column, message::base_subject(conversation.back()->subject), subject_style,
                            colors.text, frame.rect.y0 + subject_top + shift);
  top = draw_wrapped(canvas, column, conversation_summary(conversation.size(), frame.state.current_folder),
                     summary_style, colors.text_muted, top + subject_to_summary);
  top += summary_to_messages;
  for (const message::MessageRecord* message : conversation) top = draw_message_block(canvas, colors, column, *message, top);
  return top + bottom_margin;
}

}  // namespace mail::pane
