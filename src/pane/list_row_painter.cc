/*
 * Paints one conversation row of the mail list. paint_list_row looks up the row's representative
 * and newest messages in the store and skips the row if either is missing. Otherwise it hands both
 * to a RowPainter, which holds only references to the frame, metrics, row and records. RowPainter
 * paints in a fixed order inside the row's clip: the swipe action first, then, shifted by the
 * drag, the background, the leading mark, the avatar, the sender and date line, the subject with
 * its count badge, the snippet, and the star and attachment icons.
 */
#include "pane/list_row_painter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "message/date_format.h"
#include "pane/pane_paint.h"
#include "pane/row_text.h"
#include "platform/ui/avatar.h"
#include "platform/ui/focus_ring.h"

namespace mail::pane {
namespace {

using orvo::ui::Canvas;
using orvo::ui::FontWeight;
using orvo::ui::Icon;
using orvo::ui::Rect;
using orvo::ui::TextStyle;

TextStyle sender_style(bool unread) { return {13.5, unread ? FontWeight::Bold : FontWeight::Medium}; }
TextStyle subject_style(bool unread) { return {12.5, unread ? FontWeight::Semibold : FontWeight::Regular}; }
const TextStyle date_style{11.5, FontWeight::Regular};
const TextStyle snippet_style{11.5, FontWeight::Regular};
const TextStyle badge_style{10.5, FontWeight::Semibold};
const TextStyle swipe_style{12, FontWeight::Semibold};

// A drag of one unit or less paints no swipe action, so a drag of 0.5 shows nothing under the row.
constexpr double least_visible_drag = 1;
constexpr double swipe_edge = 18;
constexpr double swipe_icon = 18;
constexpr double swipe_gap = 6;
constexpr double hover_lift = 0.35;
constexpr double cursor_inset = 5;  // keeps the ring inside the row, clear of its neighbours
constexpr double mark_x = 14;
constexpr double unread_dot_radius = 4;
constexpr double mark_clearance = 2;  // between a mark and the avatar
constexpr double check_radius = 8;
constexpr double check_icon = 12;
constexpr double avatar_left = 25;
constexpr double text_gap = 12;  // between the avatar and the text column
constexpr double right_margin = 14;
constexpr double date_gap = 8;
constexpr double subject_cut = 16;
// Leaves room at the right of the subject for the count badge.
constexpr double subject_cut_with_badge = 48;
constexpr double badge_margin = 12;
constexpr double badge_padding = 6;
constexpr double badge_height_padding = 4;
constexpr double snippet_cut = 28;
// Leaves room at the right of the snippet for the attachment icon.
constexpr double snippet_cut_with_clip = 64;
constexpr double star_icon = 16;
constexpr double clip_icon = 14;
constexpr double clip_left = 44;  // from the right margin
constexpr double clip_right = 30;

class RowPainter {
 public:
  // `oldest` names the conversation; `newest` is who wrote last and what they said.
  RowPainter(Canvas& canvas, const PaneFrame& frame, const ListMetrics& metrics, const ListRow& row,
             const message::MessageRecord& oldest, const message::MessageRecord& newest)
      : canvas_(canvas),
        frame_(frame),
        metrics_(metrics),
        row_(row),
        item_(row.item),
        rect_(row.rect),
        oldest_(oldest),
        newest_(newest) {}

  // The swipe action is painted before the translation, so it stays in place under the row while
  // everything painted afterwards slides by `offset`.
  void paint(std::optional<double> drag) {
    orvo::ui::CanvasState saved(canvas_);
    canvas_.clip(rect_);
    const double offset = drag.value_or(0);
    if (std::abs(offset) > least_visible_drag) paint_swipe_action(offset);
    canvas_.translate(offset, 0);
    // Any drag value, even 0, counts as dragging here and turns off the hover highlight.
    paint_background(drag.has_value());
    paint_leading_mark();
    paint_avatar();
    paint_sender_line();
    paint_subject_line();
    paint_snippet_line();
    paint_star_and_clip();
  }

 private:
  [[nodiscard]] const orvo::ui::Colors& colors() const { return frame_.theme.colors; }
  [[nodiscard]] const orvo::ui::TextRenderer& text() const { return canvas_.text(); }
  [[nodiscard]] bool unread() const { return item_.unread; }
  // The text column starts after the avatar. For example, with an avatar radius of 20 it starts at
  // x0 + 25 + 40 + 12 = x0 + 77.
  [[nodiscard]] double text_left() const { return rect_.x0 + avatar_left + 2 * metrics_.avatar_radius + text_gap; }
  [[nodiscard]] double margin() const { return rect_.x1 - right_margin; }
  [[nodiscard]] double scaled(double length) const { return length * frame_.scale; }

  // True only in bulk mode, and only when the row's representative is in the selection. The
  // selection is searched linearly.
  [[nodiscard]] bool bulk_selected() const {
    const state::MailState& state = frame_.state;
    return state.bulk_mode &&
           std::ranges::find(state.bulk_selection, item_.representative) != state.bulk_selection.end();
  }

  // In bulk mode only bulk-selected rows are marked. Otherwise the selected row is marked unless
  // the layout is compact, in which case keyboard_cursor draws a ring instead.
  [[nodiscard]] bool marked() const {
    const state::MailState& state = frame_.state;
    if (state.bulk_mode) return bulk_selected();
    return !state.layout.compact && state.selected == item_.representative;
  }

  // A compact list marks no selected row, yet Up, Down and Enter act on it.
  [[nodiscard]] bool keyboard_cursor() const {
    const state::MailState& state = frame_.state;
    return state.layout.compact && !state.bulk_mode && state.selected == item_.representative;
  }

  // What letting go will do, shown under the row as it slides away.
  void paint_swipe_action(double offset) {
    // A drag to the left (negative offset) archives on the accent colour, and a drag to the right
    // deletes on the danger colour.
    const bool archive = offset < 0;
    canvas_.fill_rect(rect_, archive ? colors().accent : colors().danger);
    const std::string label = archive ? "Archive" : "Delete";
    const double label_width = text().width(label, swipe_style);
    const double group = swipe_icon + swipe_gap + label_width;
    // The icon and label group sits at the edge the row uncovers. For example, with a label 50
    // wide, the group is 18 + 6 + 50 = 74. An archive group starts at x1 − 92, with the label
    // first and the icon ending at x1 − 18.
    const double left = archive ? rect_.x1 - swipe_edge - group : rect_.x0 + swipe_edge;
    const double middle = rect_.center().y;
    const double icon_left = archive ? left + label_width + swipe_gap : left;
    const double label_left = archive ? left : left + swipe_icon + swipe_gap;
    canvas_.icon(archive ? Icon::Archive : Icon::Delete,
                 square_around({icon_left + swipe_icon / 2, middle}, swipe_icon), colors().on_accent);
    canvas_.draw_text(label, {label_left, text_top_centred(text(), swipe_style, middle)}, swipe_style,
                      colors().on_accent);
  }

  void paint_background(bool dragged) {
    if (marked()) {
      paint_marked_row(canvas_, rect_, frame_.theme);
    } else {
      // The hover highlight needs the pointer inside the row and no drag in progress.
      const bool hovered = !dragged && rect_.contains(frame_.state.pointer);
      canvas_.fill_rect(rect_, hovered ? lifted(colors().surface, hover_lift) : colors().surface);
    }
    // The ring is inset by 5 so it stays inside the row's clip.
    if (keyboard_cursor()) orvo::ui::paint_focus_ring(canvas_, rect_.inset(cursor_inset), frame_.theme);
    // The hairline sits half a unit above the bottom edge, so the clip to the row does not cut it
    // away.
    canvas_.hairline({rect_.x0, rect_.y1 - 0.5}, {rect_.x1, rect_.y1 - 0.5}, colors().border);
  }

  void paint_leading_mark() {
    // The bulk check takes precedence over the unread dot, so a selected unread row shows only the
    // check.
    if (bulk_selected()) {
      const orvo::ui::Point center = mark_center(check_radius);
      canvas_.fill_circle(center, check_radius, colors().accent);
      canvas_.icon(Icon::Check, square_around(center, check_icon), colors().on_accent);
    } else if (unread()) {
      canvas_.fill_circle(mark_center(unread_dot_radius), unread_dot_radius, colors().accent);
    }
  }

  // The mark moves right with larger text, but never under the avatar, which would hide it.
  [[nodiscard]] orvo::ui::Point mark_center(double radius) const {
    // Example at scale 1: the dot (radius 4) gets min(14, 25 − 4 − 2 = 19) = 14. At scale 1.5 it
    // is capped at 19. The check (radius 8) is capped at 15 once the scaled offset exceeds 15.
    return {rect_.x0 + std::min(scaled(mark_x), avatar_left - radius - mark_clearance), rect_.center().y};
  }

  void paint_avatar() {
    const double radius = metrics_.avatar_radius;
    const message::Contact& sender = newest_.from;
    // The colour index comes from the hash of the sender's address, so within a run each address
    // keeps its colour in every row.
    const std::size_t colour = std::hash<std::string>{}(sender.address);
    orvo::ui::Avatar::paint(canvas_, {rect_.x0 + avatar_left + radius, rect_.center().y}, radius, sender_text(sender),
                            frame_.theme.avatar_color(colour), colors().on_accent);
  }

  void paint_sender_line() {
    const double top = rect_.y0 + metrics_.sender_top;
    const std::string date = message::format_list_date(newest_.date, frame_.state.clock);
    // The date is right-aligned to the margin. The sender gets what is left before it, minus
    // date_gap, with a floor of 0 when the date fills the line.
    const double date_left = margin() - text().width(date, date_style);
    canvas_.draw_text(date, {date_left, top}, date_style, colors().text_muted);
    canvas_.draw_text(sender_text(newest_.from), {text_left(), top}, sender_style(unread()), colors().text,
                      std::max(0.0, date_left - date_gap - text_left()));
  }

  void paint_subject_line() {
    const double top = rect_.y0 + metrics_.subject_top;
    // A badge is drawn only for conversations of two or more messages. It widens the scaled cut
    // from 16 to 48.
    const bool badge = item_.count >= 2;
    const double cut = scaled(badge ? subject_cut_with_badge : subject_cut);
    canvas_.draw_text(subject_text(oldest_), {text_left(), top}, subject_style(unread()),
                      unread() ? colors().text : colors().text_muted, std::max(0.0, margin() - cut - text_left()));
    if (badge) paint_count_badge(top);
  }

  void paint_count_badge(double line_top) {
    const std::string count = std::to_string(item_.count);
    const double width = text().width(count, badge_style);
    const double height = text().line_height(badge_style) + badge_height_padding;
    // The badge is centred on the subject line's height, not on its own.
    const double middle = line_top + text().line_height(subject_style(unread())) / 2;
    const double right = margin() - badge_margin;
    // The pill is at least as wide as it is tall, so short counts give a circle. For example, with
    // text 7 wide and height 17, the width is max(7 + 12, 17) = 19. Its right edge is 12 inside
    // the margin.
    const Rect pill{std::min(right - width - 2 * badge_padding, right - height), middle - height / 2, right,
                    middle + height / 2};
    canvas_.fill_rounded_rect(pill, height / 2, colors().raised);
    canvas_.draw_text(count, {pill.center().x - width / 2, text_top_centred(text(), badge_style, middle)}, badge_style,
                      colors().text_muted);
  }

  void paint_snippet_line() {
    // The attachment icon spans margin − 44 to margin − 30, so the snippet is cut further back
    // when the icon is present.
    const double cut = scaled(item_.attachments ? snippet_cut_with_clip : snippet_cut);
    canvas_.draw_text(snippet_text(newest_), {text_left(), rect_.y0 + metrics_.snippet_top}, snippet_style,
                      colors().text_faint, std::max(0.0, margin() - cut - text_left()));
  }

  void paint_star_and_clip() {
    const bool starred = item_.starred;
    // The star is centred on the rectangle layout_list_rows computed for it, which is also its
    // click region.
    canvas_.icon(starred ? Icon::Star : Icon::StarOutline, square_around(row_.star.center(), star_icon),
                 starred ? colors().accent : colors().text_faint);
    if (!item_.attachments) return;
    // The clip icon shares the star's vertical centre.
    const double middle = rect_.y0 + metrics_.star_middle;
    canvas_.icon(Icon::Attachment,
                 {margin() - clip_left, middle - clip_icon / 2, margin() - clip_right, middle + clip_icon / 2},
                 colors().text_faint);
  }

  // All members are references. The painter must not outlive the canvas, frame, row or records it
  // was built from. rect_ refers into row_.
  Canvas& canvas_;
  const PaneFrame& frame_;
  const ListMetrics& metrics_;
  const ListRow& row_;
  const state::ListItem& item_;
  const Rect& rect_;
  const message::MessageRecord& oldest_;
  const message::MessageRecord& newest_;
};

}  // namespace

void paint_list_row(Canvas& canvas, const PaneFrame& frame, const ListMetrics& metrics, const ListRow& row,
                    std::optional<double> drag) {
  const state::MessageStore& store = frame.state.store;
  const message::MessageRecord* oldest = store.find(row.item.representative);
  const message::MessageRecord* newest = store.find(row.item.newest);
  // A row whose representative or newest message is not in the store is left unpainted.
  if (oldest == nullptr || newest == nullptr) return;
  RowPainter(canvas, frame, metrics, row, *oldest, *newest).paint(drag);
}

}  // namespace mail::pane
