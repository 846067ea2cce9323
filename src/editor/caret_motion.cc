/*
 * Moves the caret and the selection's ends between the caret stops that caret_stops gives for a
 * block, and across block edges. Each motion works out a new position and hands it to move_to.
 * move_to selects through Document::select, so the anchor either stays or follows the caret, and
 * the typing run in the history ends.
 */
#include "editor/caret_motion.h"

#include <algorithm>

namespace mail::editor {
namespace {

Position before(const Document& document, Position caret) {
  if (caret.offset == 0) {
    // At the start of a block the caret goes to the end of the block before it; at the start of
    // the first block it stays where it is.
    return caret.block == 0 ? caret : Position{caret.block - 1, document.block(caret.block - 1).chars.size()};
  }
  const std::vector<std::size_t> stops = caret_stops(document.block(caret.block));
  // lower_bound finds the first stop at or past the offset, and the one before it is the largest
  // stop below the offset.
  return {caret.block, *std::prev(std::ranges::lower_bound(stops, caret.offset))};
}

Position after(const Document& document, Position caret) {
  const Block& block = document.block(caret.block);
  if (caret.offset >= block.chars.size()) {
    return caret.block + 1 == document.blocks().size() ? caret : Position{caret.block + 1, 0};
  }
  const std::vector<std::size_t> stops = caret_stops(block);
  // upper_bound gives the first stop past the offset; an offset at or beyond the block's end never
  // reaches here, because the branch above takes it.
  return {caret.block, *std::ranges::upper_bound(stops, caret.offset)};
}

void move_to(Document& document, Position caret, bool extend) {
  document.select({extend ? document.selection().anchor : caret, caret});
}

}  // namespace

void step_left(Document& document, bool extend) {
  const Selection& selection = document.selection();
  if (!extend && !selection.collapsed()) return move_to(document, selection.begin(), false);
  move_to(document, before(document, selection.caret), extend);
}

void step_right(Document& document, bool extend) {
  const Selection& selection = document.selection();
  if (!extend && !selection.collapsed()) return move_to(document, selection.end(), false);
  move_to(document, after(document, selection.caret), extend);
}

void place_caret(Document& document, Position caret, bool extend) {
  caret.block = std::min(caret.block, document.blocks().size() - 1);
  const std::vector<std::size_t> stops = caret_stops(document.block(caret.block));
  // upper_bound and then prev take the largest stop at or below the offset: with stops 0, 1 and 3,
  // offset 2 becomes 1.
  caret.offset = *std::prev(std::ranges::upper_bound(stops, caret.offset));
  move_to(document, caret, extend);
}

void select_all(Document& document) { document.select({document.start(), document.end()}); }

}  // namespace mail::editor
