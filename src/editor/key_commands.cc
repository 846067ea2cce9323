/*
 * Maps key presses to document edits: apply_key sends any press with a command modifier to
 * apply_shortcut and handles the plain editing and arrow keys itself. Copy and cut go through
 * selected_text, which rebuilds the selected part of each touched block and renders it with
 * plain_text, so the clipboard gets the same list and quote markers as the plain body.
 */
#include "editor/key_commands.h"

#include <optional>

#include "editor/caret_motion.h"
#include "editor/formatting.h"
#include "editor/plain_text.h"
#include "editor/text_editing.h"
#include "platform/text/ascii.h"
#include "platform/ui/clipboard.h"

namespace mail::editor {
namespace {

using orvo::ui::Key;
using orvo::ui::KeyPress;

// The letter of a Ctrl shortcut: Ctrl (Shift allowed) and one typed letter.
std::optional<char> ctrl_letter(const KeyPress& key) {
  const orvo::ui::Modifiers& held = key.modifiers;
  // Only text of exactly one byte passes, so a shortcut letter must be ASCII; Alt or Meta together
  // with Ctrl disqualifies the press.
  if (!held.ctrl || held.alt || held.meta || key.key != Key::Character || key.text.size() != 1) return std::nullopt;
  return orvo::text::ascii_lower(key.text.front());
}

// The selection as plain text, as the copy of a selection carries it.
std::string selected_text(const Document& document) {
  const Position from = document.selection().begin();
  const Position to = document.selection().end();
  std::vector<Block> blocks;
  // The first block is cut from from.offset and the last up to to.offset; within a single block
  // only the characters between the two offsets remain. Numbered items count from 1 again in the
  // copy.
  for (std::size_t i = from.block; i <= to.block; ++i) {
    const Block& block = document.block(i);
    blocks.push_back(Block::of_kind(block.kind, block.level));
    blocks.back().append(block, i == from.block ? from.offset : 0, i == to.block ? to.offset : block.chars.size());
  }
  return plain_text(Document(std::move(blocks)));
}

bool copy_selection(const Document& document) {
  if (document.selection().collapsed()) return false;
  orvo::ui::clipboard::set_text(selected_text(document));
  return true;
}

bool apply_shortcut(Document& document, const KeyPress& key) {
  // A press that is not a Ctrl letter becomes '\0', which falls to the default and returns false.
  switch (ctrl_letter(key).value_or('\0')) {
    case 'b': toggle_style(document, InlineStyle::Bold); return true;
    case 'i': toggle_style(document, InlineStyle::Italic); return true;
    case 'u': toggle_style(document, InlineStyle::Underline); return true;
    case 'a': select_all(document); return true;
    case 'z': key.modifiers.shift ? document.redo() : document.undo(); return true;
    case 'y': document.redo(); return true;
    case 'c': copy_selection(document); return true;
    case 'x':
      // Cut deletes only when the copy found a non-empty selection, so Ctrl+X at a bare caret
      // changes nothing.
      if (copy_selection(document)) delete_selection(document);
      return true;
    case 'v': insert_text(document, orvo::ui::clipboard::text(), EditKind::Command); return true;
    default: return false;
  }
}

}  // namespace

bool apply_key(Document& document, const KeyPress& key) {
  if (key.modifiers.any_command()) return apply_shortcut(document, key);
  const bool shift = key.modifiers.shift;
  switch (key.key) {
    case Key::Character: insert_text(document, key.text, EditKind::Typing); return !key.text.empty();
    case Key::Enter: break_block(document); return true;
    case Key::Backspace: erase_backward(document); return true;
    case Key::Delete: erase_forward(document); return true;
    case Key::Left: step_left(document, shift); return true;
    case Key::Right: step_right(document, shift); return true;
    default: return false;
  }
}

}  // namespace mail::editor
