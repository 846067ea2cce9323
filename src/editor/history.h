#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "editor/block.h"
#include "editor/position.h"

namespace mail::editor {

enum class EditKind : std::uint8_t {
  Command = 0,
  // Characters typed at the caret: a run of them is undone as one step.
  Typing = 1,
};

// Undo and redo. A step remembers a run of blocks as they were on the other side of
// one change; applying it swaps that run with the blocks in the document, so the same
// step serves both ways and no change keeps more than the blocks it touched.
class History {
 public:
  // Enough for a long letter; the oldest steps give way so that a session of large
  // pastes does not hold every version of the text.
  static constexpr std::size_t kept_steps = 1000;

  // `removed` are the blocks that gave way to the `count` blocks now at `first`.
  void record(EditKind kind, std::size_t first, std::size_t count, std::vector<Block> removed, Selection before,
              Selection after);
  // The run of typing ends: the next typed character starts a step of its own.
  void end_typing() { typing_open_ = false; }
  [[nodiscard]] bool can_undo() const { return !undo_.empty(); }
  [[nodiscard]] bool can_redo() const { return !redo_.empty(); }
  // Each returns false when there was nothing to take back (or to do again).
  bool undo(std::vector<Block>& blocks, Selection& selection);
  bool redo(std::vector<Block>& blocks, Selection& selection);

 private:
  struct Step {
    EditKind kind;
    std::size_t first;
    std::size_t count;
    std::vector<Block> blocks;
    Selection before;
    Selection after;
  };

  using Steps = std::deque<Step>;

  [[nodiscard]] bool continues_typing(EditKind kind, std::size_t first, std::size_t count) const;
  // Applies the newest step of `from` and moves it to `to`; the selection becomes the
  // step's `before` or `after`.
  bool travel(Steps& from, Steps& to, Selection Step::* restored, std::vector<Block>& blocks, Selection& selection);
  static void swap_blocks(std::vector<Block>& blocks, Step& step);

  Steps undo_;
  Steps redo_;
  bool typing_open_ = false;
};

}  // namespace mail::editor
