/*
 * Implements a multi-line text widget over an EditableLine that holds the text, caret and
 * selection. Caret motions, pointer placement and drawing all wrap the text again for the current
 * width into VisualLines. They then map between byte offsets, line indices and x positions through
 * line_of, x_in_line and offset_in_line. Handlers finish through updated, which marks the widget
 * dirty and records user edits in changed_. Drawing first moves scroll_ so the caret's line is
 * shown, then paints the visible lines, the selection and the caret.
 */
#include "platform/ui/text_area.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/ui/clipboard.h"
#include "platform/ui/ctrl_letter.h"
#include "platform/ui/text_boundaries.h"

namespace orvo::ui {
namespace {

const TextStyle text_style = Typography::style(2);
constexpr double caret_width = 1.5;
constexpr double selection_alpha = 0.35;

// The longest piece of `paragraph` from its start, on character boundaries, that
// fits in `width`; at least one character, so that every line makes progress.
std::size_t fitting_end(const TextRenderer& text, std::string_view paragraph, double width) {
  const std::vector<std::size_t> boundaries = grapheme_boundaries(paragraph);
  // low starts at 1, so the result is never the first boundary, even when no character fits.
  std::size_t low = 1;
  std::size_t high = boundaries.size() - 1;
  while (low < high) {
    // Rounding the middle up lets the loop end: with low 3 and high 4 the middle is 4, and either
    // branch makes low equal high.
    const std::size_t middle = (low + high + 1) / 2;
    // Each candidate prefix is measured whole from the paragraph's start rather than by adding
    // character widths.
    if (text.width(paragraph.substr(0, boundaries[middle]), text_style) <= width) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return boundaries[low];
}

// Where a line of `paragraph` that cannot hold it all ends: after its last blank
// that fits, or where the width runs out inside one long word.
std::size_t break_at(const TextRenderer& text, std::string_view paragraph, double width) {
  const std::size_t end = fitting_end(text, paragraph, width);
  // The search runs one byte past the fitting end, so a blank just where the width runs out still
  // counts: in "ab cd" with "ab" fitting (end 2), the blank at 2 is found and the line breaks at
  // 3.
  const std::size_t blank = paragraph.substr(0, end + 1).find_last_of(" \t");
  // No blank, or a blank only at position 0, falls back to the character break; a break after a
  // blank at 0 would make a one-byte line.
  return blank == std::string_view::npos || blank == 0 ? end : blank + 1;
}

}  // namespace

TextArea TextArea::local(const Theme& theme) { return TextArea(theme); }

// Takes an rvalue so the call chains on a freshly made area and moves it out.
TextArea TextArea::with_placeholder(std::string placeholder) && {
  placeholder_ = std::move(placeholder);
  return std::move(*this);
}

void TextArea::set_text(std::string_view text) {
  editor_.set_text(text);
  dirty_ = true;
}

void TextArea::place_caret(std::size_t offset) {
  editor_.place_caret(offset, false);
  dirty_ = true;
}

void TextArea::set_focused(bool focused) {
  if (focused_ == focused) return;
  focused_ = focused;
  // Losing focus ends any drag; gaining focus leaves dragging_ as it was.
  dragging_ = dragging_ && focused;
  dirty_ = true;
}

void TextArea::apply_layout_external(const Rect& rect) {
  // An unchanged rectangle leaves dirty_ alone, so repeated layouts do not force a redraw.
  if (rect == rect_) return;
  rect_ = rect;
  dirty_ = true;
}

void TextArea::apply_layout(const LayoutTree& tree, NodeId node, Point parent_origin) {
  apply_layout_external(tree.layout(node).translated(parent_origin.x, parent_origin.y));
}

std::vector<TextArea::VisualLine> TextArea::wrap(const TextRenderer& text, double width) const {
  const std::string_view whole = editor_.text();
  std::vector<VisualLine> lines;
  std::size_t start = 0;
  while (true) {
    // find gives npos when no line break is left, and min turns that into the text size, so the
    // last paragraph ends at the text's end.
    const std::size_t paragraph_end = std::min(whole.find('\n', start), whole.size());
    std::string_view rest = whole.substr(start, paragraph_end - start);
    // Only a remainder wider than the width is broken; break_at always returns at least one
    // character, so the loop progresses.
    while (!rest.empty() && text.width(rest, text_style) > width) {
      const std::size_t end = break_at(text, rest, width);
      lines.push_back({start, start + end});
      start += end;
      rest.remove_prefix(end);
    }
    // The remainder is pushed even when empty, so an empty paragraph or a text ending in a line
    // break still has a line for the caret.
    lines.push_back({start, paragraph_end});
    if (paragraph_end == whole.size()) return lines;
    // Skips the line break byte, which belongs to no visual line.
    start = paragraph_end + 1;
  }
}

EventOutcome TextArea::handle_event(const Event& event, const FrameContext& context) {
  if (!focused_) return EventOutcome::Ignored;
  if (const auto* key = std::get_if<KeyPress>(&event)) return handle_key(*key, context.text);
  if (const auto* composition = std::get_if<Composition>(&event)) {
    // An empty commit is handled without touching the text.
    return composition->commit.empty() ? EventOutcome::Handled : updated(editor_.insert(composition->commit));
  }
  if (const auto* press = std::get_if<PointerPress>(&event)) {
    if (press->button != PointerButton::Primary || !rect_.contains(press->position)) return EventOutcome::Ignored;
    dragging_ = true;
    // Shift on the press extends the selection instead of starting a new one.
    return place_at(context.text, press->position, press->modifiers.shift);
  }
  if (const auto* move = std::get_if<PointerMove>(&event)) {
    return dragging_ ? place_at(context.text, move->position, true) : EventOutcome::Ignored;
  }
  // exchange clears the drag and reports Handled only if a drag was active.
  if (std::holds_alternative<PointerRelease>(event) && std::exchange(dragging_, false)) return EventOutcome::Handled;
  return EventOutcome::Ignored;
}

EventOutcome TextArea::handle_key(const KeyPress& key, const TextRenderer& text) {
  if (key.modifiers.any_command()) return handle_command(key);
  const bool extend = key.modifiers.shift;
  switch (key.key) {
    case Key::Character: return updated(editor_.insert(key.text));
    case Key::Enter: return updated(editor_.insert("\n"));
    case Key::Backspace: return updated(editor_.erase_backward());
    case Key::Delete: return updated(editor_.erase_forward());
    // Moves within the line do not change the text, so updated is told false.
    case Key::Left: editor_.move(EditableLine::Motion::Left, extend); return updated(false);
    case Key::Right: editor_.move(EditableLine::Motion::Right, extend); return updated(false);
    case Key::Up: return move_vertically(text, -1, extend);
    case Key::Down: return move_vertically(text, 1, extend);
    case Key::Home: return move_to_line_edge(text, false, extend);
    case Key::End: return move_to_line_edge(text, true, extend);
    default: return EventOutcome::Ignored;
  }
}

EventOutcome TextArea::handle_command(const KeyPress& key) {
  const auto copy = [&] {
    if (!editor_.has_selection()) return false;
    clipboard::set_text(editor_.selected_text());
    return true;
  };
  // Keys for which ctrl_letter gives no letter become '\0', which matches no case and leaves the
  // key ignored.
  switch (ctrl_letter(key).value_or('\0')) {
    case 'a': editor_.select_all(); return updated(false);
    case 'c': copy(); return EventOutcome::Handled;
    // Cut calls erase_backward only after the copy happened, so without a selection the text is
    // left untouched.
    case 'x': return copy() ? updated(editor_.erase_backward()) : EventOutcome::Handled;
    case 'v': return updated(editor_.insert(clipboard::text()));
    default: return EventOutcome::Ignored;
  }
}

// The caret keeps its distance from the left edge as it moves between lines.
EventOutcome TextArea::move_vertically(const TextRenderer& text, int lines, bool extend) {
  const std::vector<VisualLine> shown = wrap(text, rect_.width());
  const std::size_t current = line_of(shown, editor_.caret());
  const auto target = static_cast<std::ptrdiff_t>(current) + lines;
  // Past the first or last visual line, the editor's Home or End motion is used instead of a
  // line-to-line move.
  if (target < 0 || target >= static_cast<std::ptrdiff_t>(shown.size())) {
    editor_.move(lines < 0 ? EditableLine::Motion::Home : EditableLine::Motion::End, extend);
    return updated(false);
  }
  // The x is measured in the current line and matched to the nearest boundary in the target, so a
  // caret at x 40 lands on the boundary whose x is closest to 40.
  const double x = x_in_line(text, shown[current], editor_.caret());
  editor_.place_caret(offset_in_line(text, shown[static_cast<std::size_t>(target)], x), extend);
  return updated(false);
}

EventOutcome TextArea::move_to_line_edge(const TextRenderer& text, bool end, bool extend) {
  const std::vector<VisualLine> shown = wrap(text, rect_.width());
  // wrap always returns at least one line, so this index is valid even for empty text.
  const VisualLine& line = shown[line_of(shown, editor_.caret())];
  editor_.place_caret(end ? line.end : line.begin, extend);
  return updated(false);
}

EventOutcome TextArea::place_at(const TextRenderer& text, Point point, bool extend) {
  const std::vector<VisualLine> shown = wrap(text, rect_.width());
  // scroll_ is added so rows count from the top of the content: with line height 20, scroll 30 and
  // a press 15 below the top edge, the row is floor(45 / 20) = 2.
  const double row = std::floor((point.y - rect_.y0 + scroll_) / line_height(text));
  // Presses above the first line or below the last clamp to those lines.
  const auto index = static_cast<std::size_t>(std::clamp(row, 0.0, static_cast<double>(shown.size() - 1)));
  editor_.place_caret(offset_in_line(text, shown[index], point.x - rect_.x0), extend);
  return updated(false);
}

EventOutcome TextArea::updated(bool text_changed) {
  // changed_ stays set across later moves until clear_changed; every handled input sets dirty_.
  changed_ = changed_ || text_changed;
  dirty_ = true;
  return EventOutcome::Handled;
}

double TextArea::line_height(const TextRenderer& text) const { return text.line_height(text_style); }

// A caret where a wrapped line ends stands at the start of the next one.
std::size_t TextArea::line_of(const std::vector<VisualLine>& lines, std::size_t offset) const {
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (offset < lines[i + 1].begin && (offset <= lines[i].end)) return i;
  }
  return lines.size() - 1;
}

double TextArea::x_in_line(const TextRenderer& text, const VisualLine& line, std::size_t offset) const {
  const std::string_view whole = editor_.text();
  // The offset is clamped into the line, so a selection end lying outside it measures as the
  // line's start or end.
  return text.width(whole.substr(line.begin, std::clamp(offset, line.begin, line.end) - line.begin), text_style);
}

std::size_t TextArea::offset_in_line(const TextRenderer& text, const VisualLine& line, double x) const {
  const std::string_view piece = std::string_view(editor_.text()).substr(line.begin, line.end - line.begin);
  const std::vector<std::size_t> boundaries = grapheme_boundaries(piece);
  // Chooses the boundary whose x is nearest to x, so a press past the line's end lands at its end;
  // on a tie min_element keeps the earlier boundary.
  return line.begin + *std::ranges::min_element(boundaries, {}, [&](std::size_t offset) {
           return std::abs(text.width(piece.substr(0, offset), text_style) - x);
         });
}

void TextArea::scroll_to_caret(const TextRenderer& text, const std::vector<VisualLine>& lines) {
  const double height = line_height(text);
  const double caret_top = static_cast<double>(line_of(lines, editor_.caret())) * height;
  const double content = static_cast<double>(lines.size()) * height;
  // Keeps the caret's whole line inside the area: scroll_ is at least what shows the line's bottom
  // and at most the line's top.
  scroll_ = std::clamp(scroll_, caret_top + height - rect_.height(), caret_top);
  // Then never past the point where the last line's bottom meets the area's bottom, and never
  // negative; text shorter than the area gives 0.
  scroll_ = std::max(0.0, std::min(scroll_, content - rect_.height()));
}

void TextArea::draw(Canvas& canvas) {
  const TextRenderer& text = canvas.text();
  const double height = line_height(text);
  CanvasState state(canvas);
  canvas.clip(rect_);
  // The placeholder is drawn over an empty text, and the caret is still painted below when
  // focused.
  if (editor_.text().empty()) {
    canvas.draw_text(placeholder_, rect_.origin(), text_style, theme_->colors.text_faint, rect_.width());
  }
  const std::vector<VisualLine> lines = wrap(text, rect_.width());
  // scroll_ only changes here, so place_at uses the scroll from the last draw, which is what the
  // user saw.
  scroll_to_caret(text, lines);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const double top = rect_.y0 - scroll_ + static_cast<double>(i) * height;
    // Lines wholly above or below the rectangle are skipped.
    if (top + height < rect_.y0 || top > rect_.y1) continue;
    draw_line(canvas, lines[i], top, height);
  }
  if (focused_) {
    const std::size_t line = line_of(lines, editor_.caret());
    const double x = rect_.x0 + x_in_line(text, lines[line], editor_.caret());
    const double top = rect_.y0 - scroll_ + static_cast<double>(line) * height;
    canvas.fill_rect({x, top, x + caret_width, top + height}, theme_->colors.accent);
  }
}

void TextArea::draw_line(Canvas& canvas, const VisualLine& line, double top, double height) const {
  const TextRenderer& text = canvas.text();
  const EditableLine::Range selected = editor_.selection();
  // Paints only where the selection overlaps this line; x_in_line clamps ends that lie on other
  // lines to this line's edges.
  if (focused_ && selected.begin < line.end && selected.end > line.begin) {
    const double from = x_in_line(text, line, selected.begin);
    const double to = x_in_line(text, line, selected.end);
    canvas.fill_rect({rect_.x0 + from, top, rect_.x0 + to, top + height},
                     theme_->colors.accent.with_alpha(selection_alpha));
  }
  const std::string_view whole = editor_.text();
  canvas.draw_text(whole.substr(line.begin, line.end - line.begin), {rect_.x0, top}, text_style, theme_->colors.text);
}

std::optional<AccessNode> TextArea::accessibility() const {
  return AccessNode{.role = AccessRole::TextField, .label = placeholder_, .value = editor_.text(), .bounds = rect_};
}

bool TextArea::perform_semantic_action(const SemanticAction& action, const FrameContext&) {
  if (action.kind != SemanticKind::SetValue) return false;
  set_text(action.value);
  // set_text alone leaves changed_ unset; updated(true) reports a value set through accessibility
  // as an edit.
  updated(true);
  return true;
}

}  // namespace orvo::ui
