#pragma once

#include <cstddef>
#include <vector>

#include "editor/block.h"
#include "editor/history.h"
#include "editor/position.h"

namespace mail::editor {

// The rich text of a message body: blocks of styled characters, the caret and the
// selection, and the styles the next typed characters take. Never without a block:
// an empty document holds one empty paragraph. Every change to the blocks goes
// through `replace`, which keeps it for undo.
class Document {
 public:
  Document();
  // Starts a document of `blocks` (at least one) with the caret at its end and no history.
  explicit Document(std::vector<Block> blocks);

  [[nodiscard]] const std::vector<Block>& blocks() const { return blocks_; }
  [[nodiscard]] const Block& block(std::size_t index) const { return blocks_[index]; }
  [[nodiscard]] const Selection& selection() const { return selection_; }
  [[nodiscard]] Position caret() const { return selection_.caret; }
  [[nodiscard]] Position start() const { return {}; }
  [[nodiscard]] Position end() const { return {blocks_.size() - 1, blocks_.back().chars.size()}; }
  [[nodiscard]] bool empty() const { return blocks_.size() == 1 && blocks_.front().chars.empty(); }

  [[nodiscard]] InlineStyles pending_styles() const { return pending_; }
  void set_pending_styles(InlineStyles styles) { pending_ = styles; }

  // Set by every change to the blocks, until the owner has read the document again.
  [[nodiscard]] bool changed() const { return changed_; }
  void clear_changed() { changed_ = false; }
  void mark_changed() { changed_ = true; }

  // Moves the caret (and the anchor); positions outside the text are brought inside.
  // A move ends a run of typing.
  void select(Selection selection);
  // The blocks [first, first + count) give way to `with` (at least one block in all
  // remains), and the selection becomes `after`.
  void replace(std::size_t first, std::size_t count, std::vector<Block> with, Selection after, EditKind kind);

  bool undo();
  bool redo();
  [[nodiscard]] bool can_undo() const { return history_.can_undo(); }
  [[nodiscard]] bool can_redo() const { return history_.can_redo(); }

 private:
  [[nodiscard]] Position clamped(Position position) const;

  std::vector<Block> blocks_;
  Selection selection_;
  InlineStyles pending_;
  bool changed_ = false;
  History history_;
};

}  // namespace mail::editor
