/*
 * Joins the document, its view and the platform's events into the composer's body widget.
 * handle_event takes pointer and wheel events whatever the focus, and keys and compositions only
 * while focused; most handlers edit document_ through the free editing functions and end in
 * edited(). Anything that asks the layout (pointer caret placement, Home and End, scrolling) first
 * calls view_.update with the current document and preedit, as draw does with the canvas's
 * renderer. A non-empty preedit_ holds back keys and pointer caret moves.
 */
#include "editor/rich_editor.h"

#include <utility>

#include "editor/caret_motion.h"
#include "editor/formatting.h"
#include "editor/from_text.h"
#include "editor/html_body.h"
#include "editor/key_commands.h"
#include "editor/plain_text.h"
#include "editor/text_editing.h"
#include "platform/ui/single_line_text.h"

namespace mail::editor {
namespace {

using orvo::ui::EventOutcome;

// Kind and heading level together, as set_block_type and has_block_type take them; the level is 0
// except for headings.
struct BlockType {
  BlockKind kind;
  std::uint8_t level;
};

std::optional<InlineStyle> inline_style_of(Format format) {
  switch (format) {
    case Format::Bold: return InlineStyle::Bold;
    case Format::Italic: return InlineStyle::Italic;
    case Format::Underline: return InlineStyle::Underline;
    default: return std::nullopt;
  }
}

// Reached here only for block formats, since apply and is_active let inline_style_of claim the
// inline ones first.
BlockType block_type_of(Format format) {
  switch (format) {
    case Format::Heading1: return {BlockKind::Heading, 1};
    case Format::Heading2: return {BlockKind::Heading, 2};
    case Format::BulletedList: return {BlockKind::Bulleted, 0};
    case Format::NumberedList: return {BlockKind::Numbered, 0};
    case Format::Quote: return {BlockKind::Quote, 0};
    default: return {BlockKind::Paragraph, 0};
  }
}

// Lines scrolled by one notch of a wheel.
constexpr double lines_per_notch = 3;

}  // namespace

// Any unfinished composition is dropped with the old text, and the caret is brought into view.
void RichEditor::set_text(std::string_view text) {
  document_ = document_from_text(text);
  preedit_.clear();
  view_.reveal_caret();
  dirty_ = true;
}

std::string RichEditor::plain_text() const { return editor::plain_text(document_); }

std::string RichEditor::html() const { return html_body(document_); }

void RichEditor::set_focused(bool focused) {
  // Only a change of focus needs a redraw; setting the same focus again leaves dirty_ as it was.
  dirty_ = dirty_ || focused_ != focused;
  focused_ = focused;
  // What needs the focus ends with it: an unfinished composition, a drag selection.
  if (focused_) return;
  preedit_.clear();
  dragging_ = false;
}

void RichEditor::apply(Format format) {
  if (const auto style = inline_style_of(format)) {
    toggle_style(document_, *style);
  } else {
    const BlockType type = block_type_of(format);
    set_block_type(document_, type.kind, type.level);
  }
  edited();
}

bool RichEditor::is_active(Format format) const {
  if (const auto style = inline_style_of(format)) return active_styles(document_).has(*style);
  const BlockType type = block_type_of(format);
  return has_block_type(document_, type.kind, type.level);
}

void RichEditor::paste(std::string_view text) {
  insert_text(document_, text, EditKind::Command);
  edited();
}

void RichEditor::insert_link(std::string_view target) {
  editor::insert_link(document_, target);
  edited();
}

void RichEditor::select_all() {
  editor::select_all(document_);
  edited();
}

void RichEditor::put_caret_at_start() {
  place_caret(document_, document_.start(), false);
  edited();
}

bool RichEditor::undo() {
  const bool undone = document_.undo();
  edited();
  return undone;
}

bool RichEditor::redo() {
  const bool redone = document_.redo();
  edited();
  return redone;
}

void RichEditor::place(const orvo::ui::Rect& body) {
  view_.place(body);
  dirty_ = true;
}

void RichEditor::apply_layout(const orvo::ui::LayoutTree& tree, orvo::ui::NodeId node, orvo::ui::Point parent_origin) {
  place(tree.layout(node).translated(parent_origin.x, parent_origin.y));
}

EventOutcome RichEditor::handle_event(const orvo::ui::Event& event, const orvo::ui::FrameContext& context) {
  if (const auto* press = std::get_if<orvo::ui::PointerPress>(&event)) return handle_press(*press, context.text);
  if (const auto* move = std::get_if<orvo::ui::PointerMove>(&event)) return handle_drag(*move, context.text);
  if (const auto* wheel = std::get_if<orvo::ui::Wheel>(&event)) return handle_wheel(*wheel, context.text);
  // A release ends a drag whether or not the editor is focused, and counts as handled only when a
  // drag was in progress.
  if (std::holds_alternative<orvo::ui::PointerRelease>(event)) {
    const bool was_dragging = std::exchange(dragging_, false);
    return was_dragging ? EventOutcome::Handled : EventOutcome::Ignored;
  }
  // The pointer events above are taken unfocused because a press is what gives the editor the
  // focus.
  if (!focused_) return EventOutcome::Ignored;
  if (const auto* key = std::get_if<orvo::ui::KeyPress>(&event)) return handle_key(*key, context.text);
  if (const auto* composition = std::get_if<orvo::ui::Composition>(&event)) return handle_composition(*composition);
  return EventOutcome::Ignored;
}

EventOutcome RichEditor::handle_key(const orvo::ui::KeyPress& key, const orvo::ui::TextRenderer& renderer) {
  // While an input method composes, the keys are its own.
  if (!preedit_.empty()) return EventOutcome::Handled;
  // Home and End are tried first because apply_key knows no visual lines; any key either one
  // handles counts as an edit, even a bare caret move.
  if (move_in_line(key, renderer) || apply_key(document_, key)) return edited();
  return EventOutcome::Ignored;
}

bool RichEditor::move_in_line(const orvo::ui::KeyPress& key, const orvo::ui::TextRenderer& renderer) {
  // With a command modifier the key is left to apply_key, whose shortcuts need a letter, so
  // Ctrl+Home ends up ignored.
  if ((key.key != orvo::ui::Key::Home && key.key != orvo::ui::Key::End) || key.modifiers.any_command()) return false;
  // The layout is rebuilt first so line_start and line_end see the current text and preedit.
  view_.update(document_, preedit_, renderer);
  const DocumentLayout& layout = view_.layout();
  const Position caret = document_.caret();
  place_caret(document_, key.key == orvo::ui::Key::Home ? layout.line_start(caret) : layout.line_end(caret),
              key.modifiers.shift);
  return true;
}

EventOutcome RichEditor::handle_composition(const orvo::ui::Composition& composition) {
  // An empty commit must not erase the selection: it only updates the preedit.
  if (!composition.commit.empty()) insert_text(document_, composition.commit, EditKind::Typing);
  // The preedit is kept as one line and replaced, not appended to, on each composition event.
  preedit_ = orvo::ui::single_line_text(composition.preedit);
  return edited();
}

EventOutcome RichEditor::handle_press(const orvo::ui::PointerPress& press, const orvo::ui::TextRenderer& renderer) {
  if (press.button != orvo::ui::PointerButton::Primary || !rect().contains(press.position)) {
    return EventOutcome::Ignored;
  }
  set_focused(true);
  // While a composition shows, the press focuses the editor but leaves the caret and starts no
  // drag.
  if (preedit_.empty()) {
    view_.update(document_, preedit_, renderer);
    place_caret(document_, view_.position_at(press.position), press.modifiers.shift);
    dragging_ = true;
  }
  return edited();
}

EventOutcome RichEditor::handle_drag(const orvo::ui::PointerMove& move, const orvo::ui::TextRenderer& renderer) {
  if (!dragging_) return EventOutcome::Ignored;
  view_.update(document_, preedit_, renderer);
  // Extending from the anchor set at the press makes the drag select from where it began.
  place_caret(document_, view_.position_at(move.position), true);
  return edited();
}

EventOutcome RichEditor::handle_wheel(const orvo::ui::Wheel& wheel, const orvo::ui::TextRenderer& renderer) {
  if (!rect().contains(wheel.position)) return EventOutcome::Ignored;
  const double line = renderer.line_height(orvo::ui::Typography::style(2));
  view_.update(document_, preedit_, renderer);
  // Line units become pixels as dy times line height times 3, so dy 1 with a 20-pixel line scrolls
  // 60; other units pass dy through. Scrolling is not an edit, so the caret may leave the view.
  view_.scroll_by(wheel.unit == orvo::ui::WheelUnit::Lines ? wheel.dy * line * lines_per_notch : wheel.dy);
  dirty_ = true;
  return EventOutcome::Handled;
}

EventOutcome RichEditor::edited() {
  view_.reveal_caret();
  dirty_ = true;
  return EventOutcome::Handled;
}

void RichEditor::draw(orvo::ui::Canvas& canvas) {
  view_.update(document_, preedit_, canvas.text());
  view_.draw(canvas, document_, focused_, !preedit_.empty());
}

std::optional<orvo::ui::AccessNode> RichEditor::accessibility() const {
  return orvo::ui::AccessNode{
      .role = orvo::ui::AccessRole::TextField, .label = "Message body", .value = plain_text(), .bounds = rect()};
}

bool RichEditor::perform_semantic_action(const orvo::ui::SemanticAction& action, const orvo::ui::FrameContext&) {
  // Only SetValue is honoured, and it replaces the whole body through set_text, styles included.
  if (action.kind != orvo::ui::SemanticKind::SetValue) return false;
  set_text(action.value);
  return true;
}

}  // namespace mail::editor
