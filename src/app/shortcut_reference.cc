/*
 * Shows the keyboard shortcut reference as a modal sheet over the window. form_for chooses, from
 * the window width, a wide form with two columns of short rows or a narrow one with a single
 * column of taller rows. layout sizes the card to the header plus those rows, and fit tells the
 * scroll offset how much of them the card can show. Both the wheel handling and draw call fit
 * first, so scrolling always uses the current window's extents.
 */
#include "app/shortcut_reference.h"

#include "platform/ui/modal_frame.h"

namespace mail::app {
namespace {

// Space above the rows for the title and the line under it, before scaling.
constexpr double header_height = 70;
const orvo::ui::TextStyle action_style{12, orvo::ui::FontWeight::Regular};
const orvo::ui::TextStyle keys_style{12, orvo::ui::FontWeight::Semibold};

double rows_height(std::size_t rows_per_column, double row_height) {
  return static_cast<double>(rows_per_column) * row_height;
}

}  // namespace

ShortcutReference::Form ShortcutReference::form_for(orvo::ui::Size window, double scale) {
  // At scale 1 a window 620 wide or more gets two columns of six rows of 27, holding the 11 rows
  // as 6 and 5; narrower windows stack all 11 rows at 43, leaving room for the keys under the
  // action.
  if (window.width >= 620 * scale) {
    return {true, "Keyboard shortcuts", "Opening marks mail read. Preview is explicitly read-state neutral.", 27 * scale, 6};
  }
  return {false, "Shortcuts", "Mail\u2019s shortcuts use the same actions as buttons and menus.", 43 * scale,
          shortcut_rows.size()};
}

orvo::ui::ModalLayout ShortcutReference::layout(orvo::ui::Size window, double scale) {
  const Form form = form_for(window, scale);
  // Asks for the header plus all rows: at scale 1 the wide form wants 70 + 6 × 27 = 232 and the
  // narrow one 70 + 11 × 43 = 543, in a card at most 700 wide.
  return orvo::ui::ModalFrame{.max_width = 700}.layout(
      window, header_height * scale + rows_height(form.rows_per_column, form.row_height));
}

void ShortcutReference::fit(orvo::ui::Size window, double scale) {
  const Form form = form_for(window, scale);
  // Only the content below the header scrolls, so the header height is taken off.
  const double visible = layout(window, scale).content.height() - header_height * scale;
  rows_.set_extents(rows_height(form.rows_per_column, form.row_height), visible);
}

bool ShortcutReference::handle_event(const orvo::ui::Event& event, orvo::ui::Size window, double scale,
                                     orvo::ui::Instant now) {
  if (const auto* key = std::get_if<orvo::ui::KeyPress>(&event)) {
    // Other keys return false, so the sheet stays open.
    return key->key == orvo::ui::Key::Escape || (key->key == orvo::ui::Key::Character && key->text == "?");
  }
  if (const auto* press = std::get_if<orvo::ui::PointerPress>(&event)) {
    return press->button == orvo::ui::PointerButton::Primary && layout(window, scale).dismisses(press->position);
  }
  // The pointer is kept for the hover highlight the next draw paints.
  if (const auto* move = std::get_if<orvo::ui::PointerMove>(&event)) hover_ = move->position;
  if (const auto* wheel = std::get_if<orvo::ui::Wheel>(&event)) {
    fit(window, scale);
    // The scrollbar shows only when the wheel actually moved the rows.
    if (rows_.wheel(*wheel, {.line = 36 * scale, .pixel = 1 / scale})) scrollbar_.reveal(now);
  }
  return false;
}

void ShortcutReference::draw(orvo::ui::Canvas& canvas, const orvo::ui::Theme& theme, orvo::ui::Size window,
                             double scale, orvo::ui::Instant now) {
  const Form form = form_for(window, scale);
  const orvo::ui::ModalLayout modal = layout(window, scale);
  fit(window, scale);
  modal.paint_backdrop(canvas, theme);
  modal.paint_card(canvas, theme);
  const orvo::ui::Rect& content = modal.content;
  canvas.draw_text(form.title, content.origin(), {18, orvo::ui::FontWeight::Semibold}, theme.colors.text,
                   content.width());
  canvas.draw_text(form.line, {content.x0, content.y0 + 30 * scale}, {12.5, orvo::ui::FontWeight::Regular},
                   theme.colors.text_muted, content.width());
  const orvo::ui::Rect area{content.x0, content.y0 + header_height * scale, content.x1, content.y1};
  orvo::ui::CanvasState clip(canvas);
  // Rows are clipped to the area under the header, so scrolled rows never paint over the title.
  canvas.clip(area);
  draw_rows(canvas, theme, area, form, scale);
  scrollbar_.paint(canvas, area, rows_, theme, now);
}

void ShortcutReference::draw_rows(orvo::ui::Canvas& canvas, const orvo::ui::Theme& theme, const orvo::ui::Rect& area,
                                  const Form& form, double scale) const {
  const std::size_t columns = form.wide ? 2 : 1;
  const double gutter = 24 * scale;
  const double column_width = (area.width() - gutter * static_cast<double>(columns - 1)) / static_cast<double>(columns);
  for (std::size_t index = 0; index < shortcut_rows.size(); ++index) {
    // Rows fill each column top to bottom: in the wide form index 7 lands in column 1, second row;
    // in the narrow form every index stays in column 0.
    const std::size_t column = index / form.rows_per_column;
    const double x0 = area.x0 + static_cast<double>(column) * (column_width + gutter);
    const double top =
        area.y0 - rows_.offset() + static_cast<double>(index % form.rows_per_column) * form.row_height;
    const orvo::ui::Rect row{x0, top, x0 + column_width, top + form.row_height};
    if (row.contains(hover_)) canvas.fill_rounded_rect(row, 6, theme.colors.hover);
    const ShortcutRow& shortcut = shortcut_rows[index];
    const double keys_width = canvas.text().width(shortcut.keys, keys_style);
    if (form.wide) {
      // Wide rows put the action on the left and the keys right-aligned, with the action cut short
      // of the keys' width.
      canvas.draw_text(shortcut.action, {x0 + 6, top + 5 * scale}, action_style, theme.colors.text,
                       column_width - keys_width - 24);
      canvas.draw_text(shortcut.keys, {row.x1 - 6 - keys_width, top + 5 * scale}, keys_style, theme.colors.accent);
    } else {
      canvas.draw_text(shortcut.action, {x0 + 6, top + 4 * scale}, action_style, theme.colors.text, column_width - 12);
      canvas.draw_text(shortcut.keys, {x0 + 6, top + 21 * scale}, keys_style, theme.colors.accent);
    }
  }
}

orvo::ui::AccessNode ShortcutReference::accessibility() const {
  return {.role = orvo::ui::AccessRole::Dialog,
          .label = "Mail keyboard shortcuts",
          .description = "Shortcut reference. Open marks the selected message read; Preview keeps its unread state."};
}

}  // namespace mail::app
