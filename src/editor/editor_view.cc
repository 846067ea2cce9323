/*
 * Maps the document into the body rectangle. The column sits inset from the rectangle's edges and
 * is shifted up by scroll_, and origin() folds both into one offset from document to window
 * coordinates. update refreshes the DocumentLayout for a band around the view and scrolls when the
 * caret must be revealed. draw and position_at then rely on that layout, so update has to run
 * after each edit and before drawing or hit testing.
 */
#include "editor/editor_view.h"

#include <algorithm>

#include "editor/block_appearance.h"

namespace mail::editor {
namespace {

using orvo::ui::Point;
using orvo::ui::Rect;

constexpr double inset_x = 12;
constexpr double inset_y = 10;
constexpr double narrowest_column = 40;
constexpr double marker_gap = 6;
constexpr double quote_bar_x = 2;
constexpr double quote_bar_width = 3;
constexpr double caret_width = 1.5;
constexpr double selection_alpha = 0.28;
constexpr std::string_view placeholder = "Write your message\u2026";

}  // namespace

void EditorView::place(const Rect& body) {
  rect_ = body;
  keep_scroll_in_range();
}

// However small the body, the column is never narrower than narrowest_column.
double EditorView::column_width() const { return std::max(narrowest_column, rect_.width() - 2 * inset_x); }

double EditorView::visible_height() const { return std::max(0.0, rect_.height() - 2 * inset_y); }

Point EditorView::origin() const { return {rect_.x0 + inset_x, rect_.y0 + inset_y - scroll_}; }

void EditorView::update(const Document& document, const std::string& preedit, const orvo::ui::TextRenderer& renderer) {
  layout_.update(document, preedit, column_width(), renderer, *theme_, wanted_band());
  if (!reveal_caret_) return keep_scroll_in_range();
  const Rect caret = layout_.caret_rect(document.caret());
  // Scroll is clamped between the caret's bottom at the view's bottom and its top at the view's
  // top. With a 400-high view and a caret from 900 to 920, scroll 0 becomes 520 and scroll 1000
  // becomes 900. The max keeps the bounds in order when the caret is taller than the view.
  scroll_ = std::clamp(scroll_, caret.y1 - visible_height(), std::max(caret.y0, caret.y1 - visible_height()));
  keep_scroll_in_range();
  reveal_caret_ = false;
  // What the scroll brought into view.
  layout_.update(document, preedit, column_width(), renderer, *theme_, wanted_band());
}

// The part of the column in view, and a screenful on either side so that scrolling a
// little finds its blocks laid out.
Band EditorView::wanted_band() const {
  // Example: with scroll 300, a view 400 high and inset 10, the band runs from -110 to 1110.
  return {scroll_ - inset_y - visible_height(), scroll_ + 2 * visible_height() + inset_y};
}

void EditorView::scroll_by(double dy) {
  scroll_ -= dy;
  keep_scroll_in_range();
}

void EditorView::keep_scroll_in_range() {
  // Scroll runs from 0 to the column's height less the view, and stays 0 while the column fits.
  scroll_ = std::clamp(scroll_, 0.0, std::max(0.0, layout_.height() - visible_height()));
}

Position EditorView::position_at(Point point) const {
  const Point at = origin();
  // A drag beyond the body's edges selects up to the text in view, which is laid out.
  const double y = std::clamp(point.y, rect_.y0, std::max(rect_.y0, rect_.y1 - 1));
  return layout_.position_at({point.x - at.x, y - at.y});
}

void EditorView::draw(orvo::ui::Canvas& canvas, const Document& document, bool focused, bool composing) const {
  orvo::ui::CanvasState state(canvas);
  canvas.clip(rect_);
  // The placeholder stands at the unscrolled inset and disappears as soon as the editor has focus
  // or an input method is composing.
  if (document.empty() && !focused && !composing) {
    canvas.draw_text(placeholder, {rect_.x0 + inset_x, rect_.y0 + inset_y}, orvo::ui::Typography::style(2),
                     theme_->colors.text_faint, column_width());
    return;
  }
  const Point at = origin();
  // The window's top edge lies at column y = scroll_ - inset_y, so the first block reaching below
  // it is the first one on screen.
  const std::size_t first = layout_.first_below(scroll_ - inset_y);
  std::size_t last = first;
  while (last + 1 < layout_.blocks().size() && layout_.blocks()[last + 1].box.y0 + at.y < rect_.y1) ++last;
  // The selection is filled before the text is drawn so that the glyphs stay on top of it.
  if (!document.selection().collapsed()) {
    for (const Rect& rect : layout_.selection_rects(document.selection(), first, last)) {
      canvas.fill_rect(rect.translated(at.x, at.y), theme_->colors.accent.with_alpha(selection_alpha));
    }
  }
  for (std::size_t i = first; i <= last; ++i) {
    // Blocks without a layout are left blank.
    if (layout_.blocks()[i].layout) draw_block(canvas, layout_.blocks()[i], document.block(i));
  }
  if (focused) draw_caret(canvas, document.caret());
}

void EditorView::draw_block(orvo::ui::Canvas& canvas, const PlacedBlock& placed, const Block& block) const {
  const Point at = origin();
  const Rect box = placed.box.translated(at.x, at.y);
  if (block.kind == BlockKind::Quote) {
    // The bar stands at the column's left edge, outside the quote's indent.
    canvas.fill_rect({at.x + quote_bar_x, box.y0, at.x + quote_bar_x + quote_bar_width, box.y1}, theme_->colors.quote);
  }
  const std::string marker = block_marker(block, placed.number);
  if (!marker.empty()) {
    const orvo::ui::TextStyle style = block_style(block);
    const double width = canvas.text().width(marker, style);
    // The marker is right-aligned one gap to the left of the text box, in the block's own type
    // style.
    canvas.draw_text(marker, {box.x0 - marker_gap - width, box.y0}, style, theme_->colors.text_muted);
  }
  canvas.draw_rich_text(*placed.layout, box.origin(), theme_->colors.text);
}

void EditorView::draw_caret(orvo::ui::Canvas& canvas, Position caret) const {
  const Point at = origin();
  const Rect rect = layout_.caret_rect(caret).translated(at.x, at.y);
  canvas.fill_rect({rect.x0, rect.y0, rect.x0 + caret_width, rect.y1}, theme_->colors.accent);
}

}  // namespace mail::editor
