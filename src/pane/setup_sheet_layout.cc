/*
 * Computes where every control of the account setup sheet lies in the window. `layout_setup_sheet`
 * runs the same content placement twice: first from origin zero, only to measure the content's
 * height, which the modal frame needs to size and place the card, then again inside the card's
 * content rect, shifted up by the scroll offset. A `ContentCursor` walks down the content, turning
 * unscaled measures into scaled steps and writing field placements into the layout, and the
 * placement functions call it in the sheet's fixed top-to-bottom order. `rect_of` and `control_at`
 * map between controls and rects for drawing and hit testing.
 */
#include "pane/setup_sheet_layout.h"

#include <algorithm>

#include "platform/ui/modal_frame.h"
#include "platform/ui/toggle.h"

namespace mail::pane {
namespace {

using orvo::ui::Point;
using orvo::ui::Rect;
using setup::SetupButton;
using setup::SetupField;

// Unscaled measures.
constexpr double max_card_width = 600;
constexpr double window_margin = 24;
constexpr double card_padding = 24;
// Compared against the content width after scaling.
constexpr double two_column_width = 480;  // narrower content stacks every field
constexpr double heading_height = 30;
constexpr double subtitle_height = 22;
constexpr double header_gap = 14;
constexpr double label_height = 20;
constexpr double box_height = 36;
constexpr double row_gap = 14;
constexpr double column_gap = 16;
constexpr double port_width = 88;
constexpr double switch_width = 48;
constexpr double choice_height = 32;
constexpr double choice_width = 260;
constexpr double note_gap = 4;
constexpr double note_height = 20;
constexpr double line_height = 20;
constexpr double line_gap = 8;
constexpr double button_height = 38;
constexpr double button_gap = 10;

// Lays the content out downwards from `top`, between `x0` and `x0 + width`.
class ContentCursor {
 public:
  // `y_` and `top_` start equal; `height` is how far the cursor has moved down.
  ContentCursor(SetupSheetLayout& layout, double x0, double width, double top, double scale)
      : layout_(layout), x0_(x0), width_(width), y_(top), top_(top), s_(scale) {}

  [[nodiscard]] double height() const { return y_ - top_; }
  [[nodiscard]] double x0() const { return x0_; }
  [[nodiscard]] double width() const { return width_; }
  // With two columns each gets half of what is left after the gap: 552 wide at scale 1 gives (552
  // - 16) / 2 = 268.
  [[nodiscard]] double column_width(bool two) const { return two ? (width_ - column_gap * s_) / 2 : width_; }
  [[nodiscard]] double second_column() const { return x0_ + column_width(true) + column_gap * s_; }

  // Returns the line's top left before moving past it, so callers get where the line starts.
  Point line(double height) {
    const Point origin{x0_, y_};
    y_ += height * s_;
    return origin;
  }
  void gap(double height) { y_ += height * s_; }

  FieldPlacement field_at(double x, double width) const {
    // The box sits under the label's strip, which takes the first 20 scaled units.
    const double box_top = y_ + label_height * s_;
    return {{x, y_}, {x, box_top, x + width, box_top + box_height * s_}};
  }
  // Fields that are never placed keep their empty slot, which `rect_of` reports as no rect.
  void place(SetupField field, double x, double width) { layout_.fields[setup::index_of(field)] = field_at(x, width); }
  // A row is label, box and gap: 20 + 36 + 14 = 70 at scale 1, plus any extra.
  void end_row(double extra = 0) { y_ += (label_height + box_height + row_gap + extra) * s_; }

  // Host, port and TLS switch side by side.
  SwitchPlacement server_row(SetupField host, SetupField port) {
    // Laid out from the right: with x0 0 and width 552, the port starts at 552 - (48 + 16 + 88) =
    // 400, the host spans 0 to 384 and the switch starts at 504.
    const double port_x = x0_ + width_ - (switch_width + column_gap + port_width) * s_;
    place(host, x0_, port_x - column_gap * s_ - x0_);
    place(port, port_x, port_width * s_);
    const double switch_x = port_x + (port_width + column_gap) * s_;
    // The toggle is centred on the middle of the boxes' row, not of the whole row with its label.
    const double middle = y_ + (label_height + box_height / 2) * s_;
    const orvo::ui::Size toggle = orvo::ui::Toggle::natural_size;
    const Rect toggle_rect{switch_x, middle - toggle.height * s_ / 2, switch_x + toggle.width * s_,
                           middle + toggle.height * s_ / 2};
    const SwitchPlacement placed{{switch_x, y_}, toggle_rect};
    end_row();
    return placed;
  }

 private:
  SetupSheetLayout& layout_;
  double x0_;
  double width_;
  double y_;
  double top_;
  double s_;
};

// The choice between password and OAuth; under OAuth the sign-in button follows it,
// beside it when there is room, and the note on sign-in under both.
void place_sign_in(ContentCursor& cursor, SetupSheetLayout& layout, const SetupSheetShape& shape, double scale) {
  layout.sign_in_label = cursor.line(label_height);
  // The choice's top is read before the cursor moves past its height.
  const double choice_top = cursor.line(choice_height).y;
  const double x0 = cursor.x0();
  layout.auth_choice = {x0, choice_top, x0 + std::min(cursor.width(), choice_width * scale),
                        choice_top + choice_height * scale};
  if (shape.oauth) {
    const double button_width = std::min(cursor.width(), shape.oauth_width);
    const double beside = layout.auth_choice.x1 + column_gap * scale;
    const bool fits = beside + button_width <= x0 + cursor.width();
    // When the button does not fit beside the choice, the cursor moves by one choice height plus a
    // gap more, and the button sits one gap under the choice, ending where the cursor now stands.
    const double top = fits ? choice_top : cursor.line(choice_height + line_gap).y + line_gap * scale;
    const double left = fits ? beside : x0;
    layout.oauth_button = Rect{left, top, left + button_width, top + choice_height * scale};
    cursor.gap(note_gap);
    layout.oauth_note = cursor.line(note_height);
  }
  cursor.gap(row_gap);
}

void place_fields(ContentCursor& cursor, SetupSheetLayout& layout, const SetupSheetShape& shape, double scale) {
  const bool two = layout.two_columns;
  const double column = cursor.column_width(two);
  const double second = two ? cursor.second_column() : cursor.x0();
  cursor.place(SetupField::DisplayName, cursor.x0(), column);
  // In one column every field takes a row of its own; in two, the display name and email share one
  // row closed by a single `end_row`.
  if (!two) cursor.end_row();
  cursor.place(SetupField::Email, second, column);
  cursor.end_row();
  place_sign_in(cursor, layout, shape, scale);
  cursor.place(SetupField::Username, cursor.x0(), column);
  // Under OAuth the password gets no placement, so the username stands alone on its row.
  if (!shape.oauth) {
    if (!two) cursor.end_row();
    cursor.place(SetupField::Password, second, column);
  }
  cursor.end_row();
  layout.imap_tls = cursor.server_row(SetupField::ImapHost, SetupField::ImapPort);
  layout.smtp_tls = cursor.server_row(SetupField::SmtpHost, SetupField::SmtpPort);
}

// Cancel and the primary button at the right, Remove apart at the left.
void place_buttons(ContentCursor& cursor, SetupSheetLayout& layout, const SetupSheetShape& shape, double scale) {
  const double top = cursor.line(button_height).y;
  const double bottom = top + button_height * scale;
  const double right = cursor.x0() + cursor.width();
  // The primary button ends at the content's right edge, with Cancel one scaled gap to its left.
  layout.save = {right - shape.primary_width, top, right, bottom};
  layout.cancel = {layout.save.x0 - button_gap * scale - shape.cancel_width, top, layout.save.x0 - button_gap * scale,
                   bottom};
  // Remove gets a rect only while editing; otherwise it stays empty and is never hit.
  if (shape.editing) layout.remove = Rect{cursor.x0(), top, cursor.x0() + shape.remove_width, bottom};
}

double place_content(SetupSheetLayout& layout, const SetupSheetShape& shape, double x0, double width, double top,
                     double scale) {
  // Set before the cursor exists, because `place_fields` reads it from the layout.
  layout.two_columns = width >= two_column_width * scale;
  ContentCursor cursor(layout, x0, width, top, scale);
  layout.heading = cursor.line(heading_height);
  layout.subtitle = cursor.line(subtitle_height);
  cursor.gap(header_gap);
  place_fields(cursor, layout, shape, scale);
  layout.hint = cursor.line(line_height);
  cursor.gap(line_gap);
  if (shape.error_shown) {
    layout.error = cursor.line(line_height);
    cursor.gap(line_gap);
  }
  // This second gap puts the buttons two gaps below the hint, or below the error when one shows.
  cursor.gap(line_gap);
  place_buttons(cursor, layout, shape, scale);
  return cursor.height();
}

}  // namespace

SetupSheetLayout layout_setup_sheet(orvo::ui::Size window, double scale, const SetupSheetShape& shape,
                                    double scroll_offset) {
  const orvo::ui::ModalFrame frame{
      .max_width = max_card_width * scale, .margin = window_margin, .padding = card_padding * scale};
  // Example: a window 800 wide at scale 1 gives min(600, 800 - 48) - 48 = 552; a window too narrow
  // for the margins and padding gives 0, never a negative width.
  const double width = std::max(0.0, std::min(frame.max_width, window.width - 2 * frame.margin) - 2 * frame.padding);
  SetupSheetLayout measured;
  // This pass only measures the height; its layout is dropped.
  const double content_height = place_content(measured, shape, 0, width, 0, scale);
  SetupSheetLayout layout;
  layout.modal = frame.layout(window, content_height);
  layout.content_height = content_height;
  const Rect& content = layout.modal.content;
  // The real pass starts above the content's top by the scroll offset, so scrolling moves every
  // control up together.
  place_content(layout, shape, content.x0, content.width(), content.y0 - scroll_offset, scale);
  return layout;
}

std::optional<Rect> SetupSheetLayout::rect_of(setup::SetupControl control) const {
  if (const auto* field = std::get_if<SetupField>(&control)) {
    const auto& placed = fields[setup::index_of(*field)];
    return placed ? std::optional(placed->box) : std::nullopt;
  }
  // The auth choice splits at its centre: the left half picks the password, the right half OAuth.
  const Rect password_half{auth_choice.x0, auth_choice.y0, auth_choice.center().x, auth_choice.y1};
  const Rect oauth_half{auth_choice.center().x, auth_choice.y0, auth_choice.x1, auth_choice.y1};
  switch (std::get<SetupButton>(control)) {
    case SetupButton::AuthPassword: return password_half;
    case SetupButton::AuthOAuth: return oauth_half;
    case SetupButton::OAuthSignIn: return oauth_button;
    case SetupButton::ImapTls: return imap_tls.toggle;
    case SetupButton::SmtpTls: return smtp_tls.toggle;
    case SetupButton::Save: return save;
    case SetupButton::Cancel: return cancel;
    case SetupButton::Remove: return remove;
  }
  return std::nullopt;
}

std::optional<setup::SetupControl> SetupSheetLayout::control_at(Point point) const {
  // A point outside the content area matches nothing, even where a scrolled control's rect reaches
  // past it.
  if (!modal.content.contains(point)) return std::nullopt;
  // Fields are tested before buttons, and the first control containing the point wins.
  for (const SetupField field : setup::all_fields) {
    if (const auto rect = rect_of(field); rect && rect->contains(point)) return field;
  }
  for (const SetupButton button : {SetupButton::AuthPassword, SetupButton::AuthOAuth, SetupButton::OAuthSignIn,
                                   SetupButton::ImapTls, SetupButton::SmtpTls, SetupButton::Save, SetupButton::Cancel,
                                   SetupButton::Remove}) {
    if (const auto rect = rect_of(button); rect && rect->contains(point)) return button;
  }
  return std::nullopt;
}

}  // namespace mail::pane
