/*
 * Draws one message's header in the reader: avatar, sender, recipient line and right-aligned date.
 * message_header_height gives every header the same height, the larger of the avatar's diameter
 * and the two text lines. draw_message_header returns that height below `top`, whether or not a
 * recipient line is drawn.
 */
#include "pane/message_header.h"

#include <algorithm>
#include <functional>

#include "message/date_format.h"
#include "pane/row_text.h"
#include "platform/ui/avatar.h"

namespace mail::pane {
namespace {

using orvo::ui::FontWeight;
using orvo::ui::TextStyle;

constexpr double avatar_radius = 17;
constexpr double avatar_gap = 12;
constexpr double line_gap = 2;
constexpr double date_gap = 12;
constexpr double recipients_share = 0.4;
constexpr double recipients_minimum = 150;
constexpr double recipients_margin = 60;
const TextStyle sender_style{13.5, FontWeight::Semibold};
const TextStyle recipients_style{11};
const TextStyle date_style{11.5};

// Avatars grow with large themes but never shrink below their normal size.
double avatar_radius_for(const orvo::ui::Theme& theme) { return std::max(theme.scale, 1.0) * avatar_radius; }

double recipients_width(double pane_width) {
  // Example: a 300-wide pane gives min(max(120, 150), 240) = 150, and a 500-wide pane gives 200. A
  // 180-wide pane is limited to 120 by the margin.
  return std::min(std::max(recipients_share * pane_width, recipients_minimum), pane_width - recipients_margin);
}

// Colours are handed out by address, so a person keeps theirs wherever they appear.
orvo::ui::Color avatar_color(const orvo::ui::Theme& theme, const message::Contact& contact) {
  // The same address yields the same colour index here as in the list rows.
  return theme.avatar_color(std::hash<std::string>()(contact.address));
}

}  // namespace

std::string recipients_text(const message::MessageRecord& message) {
  std::string line;
  if (!message.to.empty()) line = "to " + joined_contacts(message.to, sender_text);
  // The " · " separator appears only when a "to" part precedes the cc part.
  if (!message.cc.empty()) line += (line.empty() ? "cc " : " · cc ") + joined_contacts(message.cc, sender_text);
  return line;
}

double message_header_height(const orvo::ui::TextRenderer& text, const orvo::ui::Theme& theme) {
  const double lines = text.line_height(sender_style) + line_gap + text.line_height(recipients_style);
  // Avatar radius is max(scale, 1) × 17, so scale 2 needs 68 while scale 0.8 keeps 34.
  return std::max(2 * avatar_radius_for(theme), lines);
}

double draw_message_header(orvo::ui::Canvas& canvas, const orvo::ui::Theme& theme,
                           const message::MessageRecord& message, const ReaderColumn& column, double top) {
  const orvo::ui::TextRenderer& text = canvas.text();
  const double radius = avatar_radius_for(theme);
  const std::string sender = sender_text(message.from);
  orvo::ui::Avatar::paint(canvas, {column.left + radius, top + radius}, radius, sender,
                          avatar_color(theme, message.from), theme.colors.on_accent);

  const std::string date = message::format_full_date(message.date);
  const double date_x = column.right - text.width(date, date_style);
  canvas.draw_text(date, {date_x, top}, date_style, theme.colors.text_muted);

  const double text_x = column.left + 2 * radius + avatar_gap;
  // The sender is cut before the date with a gap of 12, and gets no width at all when the date
  // fills the line.
  canvas.draw_text(sender, {text_x, top}, sender_style, theme.colors.text, std::max(0.0, date_x - date_gap - text_x));
  const double recipients_top = top + text.line_height(sender_style) + line_gap;
  if (const std::string recipients = recipients_text(message); !recipients.empty()) {
    canvas.draw_text(recipients, {text_x, recipients_top}, recipients_style, theme.colors.text_muted,
                     std::max(0.0, recipients_width(column.pane_width)));
  }
  return top + message_header_height(text, theme);
}

}  // namespace mail::pane
