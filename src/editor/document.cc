/*
 * Keeps the blocks, the selection and the undo history of one document in step. Every stored
 * position is clamped into the text. Every block change goes to History together with the
 * selections before and after it, so undo and redo restore both.
 */
#include "editor/document.h"

#include <algorithm>
#include <iterator>

namespace mail::editor {

Document::Document() : Document(std::vector<Block>{Block::of_kind(BlockKind::Paragraph)}) {}

Document::Document(std::vector<Block> blocks) : blocks_(std::move(blocks)) {
  // Without at least one block, end() and clamped() would have no block to index.
  if (blocks_.empty()) blocks_.push_back(Block::of_kind(BlockKind::Paragraph));
  selection_ = Selection::at(end());
}

void Document::select(Selection selection) {
  selection_ = {clamped(selection.anchor), clamped(selection.caret)};
  // Ending the run here makes the next keystroke open a new undo step instead of merging into the
  // old one.
  history_.end_typing();
}

Position Document::clamped(Position position) const {
  // Example: position {7, 50} in a document of three blocks whose last holds 4 characters becomes
  // {2, 4}.
  position.block = std::min(position.block, blocks_.size() - 1);
  position.offset = std::min(position.offset, blocks_[position.block].chars.size());
  return position;
}

void Document::replace(std::size_t first, std::size_t count, std::vector<Block> with, Selection after,
                       EditKind kind) {
  for (Block& block : with) block.stamp();
  const auto from = blocks_.begin() + static_cast<std::ptrdiff_t>(first);
  const auto to = from + static_cast<std::ptrdiff_t>(count);
  // The replaced blocks are moved out before the erase so that History can put them back on undo.
  std::vector<Block> removed(std::make_move_iterator(from), std::make_move_iterator(to));
  const auto at = blocks_.erase(from, to);
  const std::size_t added = with.size();
  blocks_.insert(at, std::make_move_iterator(with.begin()), std::make_move_iterator(with.end()));
  // Read before the selection is overwritten, so undo can restore where the caret was.
  const Selection before = selection_;
  selection_ = {clamped(after.anchor), clamped(after.caret)};
  history_.record(kind, first, added, std::move(removed), before, selection_);
  changed_ = true;
}

bool Document::undo() {
  const bool undone = history_.undo(blocks_, selection_);
  changed_ = changed_ || undone;
  return undone;
}

bool Document::redo() {
  const bool redone = history_.redo(blocks_, selection_);
  changed_ = changed_ || redone;
  return redone;
}

}  // namespace mail::editor
