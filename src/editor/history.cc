/*
 * Keeps two stacks of steps. Each step holds the blocks to put back at a place in the document,
 * with the selections before and after it. Undo and redo share one swap: a step trades its blocks
 * with those now at its place and then moves to the other stack, so the same step serves both
 * directions.
 */
#include "editor/history.h"

#include <iterator>

namespace mail::editor {

void History::record(EditKind kind, std::size_t first, std::size_t count, std::vector<Block> removed,
                     Selection before, Selection after) {
  // Any new edit drops the steps that could have been redone.
  redo_.clear();
  // Keystrokes in a row in one block (one block replaced by one at the same index) merge into the
  // open step, so one undo takes back the whole run.
  if (continues_typing(kind, first, count)) {
    // The step already holds the block as it was before the run began.
    undo_.back().after = after;
    return;
  }
  undo_.push_back({kind, first, count, std::move(removed), before, after});
  // Beyond kept_steps, the oldest step is dropped.
  if (undo_.size() > kept_steps) undo_.pop_front();
  typing_open_ = kind == EditKind::Typing;
}

bool History::continues_typing(EditKind kind, std::size_t first, std::size_t count) const {
  if (kind != EditKind::Typing || !typing_open_ || undo_.empty()) return false;
  const Step& last = undo_.back();
  return last.kind == EditKind::Typing && last.first == first && last.count == count && count == 1;
}

bool History::undo(std::vector<Block>& blocks, Selection& selection) {
  return travel(undo_, redo_, &Step::before, blocks, selection);
}

bool History::redo(std::vector<Block>& blocks, Selection& selection) {
  return travel(redo_, undo_, &Step::after, blocks, selection);
}

bool History::travel(Steps& from, Steps& to, Selection Step::* restored, std::vector<Block>& blocks,
                     Selection& selection) {
  if (from.empty()) return false;
  Step step = std::move(from.back());
  from.pop_back();
  swap_blocks(blocks, step);
  selection = step.*restored;
  to.push_back(std::move(step));
  // Undo or redo closes the typing run, so the next keystroke opens a step of its own.
  typing_open_ = false;
  return true;
}

void History::swap_blocks(std::vector<Block>& blocks, Step& step) {
  const auto first = blocks.begin() + static_cast<std::ptrdiff_t>(step.first);
  const auto last = first + static_cast<std::ptrdiff_t>(step.count);
  std::vector<Block> taken(std::make_move_iterator(first), std::make_move_iterator(last));
  const auto at = blocks.erase(first, last);
  // Example: an edit that merged blocks 2 to 4 into one records first 2, count 1 and the three old
  // blocks. Undo takes out the one block, puts the three back and sets count to 3, keeping the one
  // block for redo.
  step.count = step.blocks.size();
  blocks.insert(at, std::make_move_iterator(step.blocks.begin()), std::make_move_iterator(step.blocks.end()));
  step.blocks = std::move(taken);
}

}  // namespace mail::editor
