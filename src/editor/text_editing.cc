/*
 * Builds typing, pasting, links, Enter and erasing on one operation, splice, which rebuilds the
 * blocks from the range's first to its last and hands them to document.replace as one step. Each
 * public function works out a range and an Insertion; the default Insertion, one empty line, only
 * removes the range.
 */
#include "editor/text_editing.h"

#include <algorithm>

#include "editor/text_lines.h"
#include "platform/ui/single_line_text.h"

namespace mail::editor {
namespace {

// Splitting a list item keeps the list going; splitting a heading or quote yields a paragraph.
BlockKind continuation_kind(const Block& block) { return block.is_list_item() ? block.kind : BlockKind::Paragraph; }

void splice_range(Document& document, Position from, Position to) {
  splice(document, from, to, Insertion{}, EditKind::Command);
}

bool has_text(const Insertion& insertion) {
  return insertion.lines.size() > 1 || !insertion.lines.front().empty();
}

}  // namespace

void splice(Document& document, Position from, Position to, const Insertion& insertion, EditKind kind) {
  const Block& first = document.block(from.block);
  const Block& last = document.block(to.block);
  // With from {1,2}, to {3,4} and lines "ab", "c": built is block 1's first two characters plus
  // "ab", then a paragraph "c" plus block 3 from offset 4; the caret lands at {2,1} and three
  // blocks become two.
  std::vector<Block> built{Block::of_kind(first.kind, first.level)};
  built.back().append(first, 0, from.offset);
  for (std::size_t line = 0; line < insertion.lines.size(); ++line) {
    if (line > 0) built.push_back(Block::of_kind(continuation_kind(first)));
    Block& block = built.back();
    const auto link = insertion.link ? std::optional(block.add_link(*insertion.link)) : std::nullopt;
    block.append(insertion.lines[line], insertion.styles, link);
  }
  // The caret is fixed before the last block's tail is appended, so it sits after the inserted
  // text, not after the tail.
  const Position caret{from.block + built.size() - 1, built.back().chars.size()};
  built.back().append(last, to.offset, last.chars.size());
  document.replace(from.block, to.block - from.block + 1, std::move(built), Selection::at(caret), kind);
}

bool insert_text(Document& document, std::string_view raw, EditKind kind) {
  const Insertion insertion{.lines = text_lines(raw), .styles = document.pending_styles()};
  // Empty text over a selection still deletes it; only empty text at a bare caret changes nothing.
  if (!has_text(insertion) && document.selection().collapsed()) return false;
  splice(document, document.selection().begin(), document.selection().end(), insertion, kind);
  return true;
}

bool insert_link(Document& document, std::string_view target) {
  // The target is written into the message's HTML: one clean line, like its text.
  const std::string clean = orvo::ui::single_line_text(target);
  const Insertion insertion{.lines = text_lines(clean), .styles = document.pending_styles(), .link = clean};
  // An empty target inserts nothing, even over a selection.
  if (!has_text(insertion)) return false;
  splice(document, document.selection().begin(), document.selection().end(), insertion, EditKind::Command);
  return true;
}

bool delete_selection(Document& document) {
  if (document.selection().collapsed()) return false;
  splice_range(document, document.selection().begin(), document.selection().end());
  return true;
}

bool break_block(Document& document) {
  const Position from = document.selection().begin();
  const Position to = document.selection().end();
  // True for a caret in an empty list item, and also for a selection from the start of a list item
  // to the end of its last block.
  const bool leaves_list = document.block(from.block).is_list_item() && from.offset == 0 &&
                           to.offset == document.block(to.block).chars.size();
  if (leaves_list) {
    document.replace(from.block, to.block - from.block + 1, {Block::of_kind(BlockKind::Paragraph)},
                     Selection::at({from.block, 0}), EditKind::Command);
    return true;
  }
  // Two empty lines split the block, leaving the caret at the start of the second.
  splice(document, from, to, Insertion{.lines = std::vector<std::u32string>(2)}, EditKind::Command);
  document.set_pending_styles({});
  return true;
}

bool erase_backward(Document& document) {
  if (delete_selection(document)) return true;
  const Position caret = document.caret();
  if (caret.offset > 0) {
    const std::vector<std::size_t> stops = caret_stops(document.block(caret.block));
    // lower_bound finds the first stop at or after the caret, and the one before it is the
    // previous stop; stops 0, 1, 3, 4 with caret 3 erase offsets 1 to 3.
    const std::size_t previous = *std::prev(std::ranges::lower_bound(stops, caret.offset));
    splice_range(document, {caret.block, previous}, caret);
  } else if (caret.block > 0) {
    // At a block's start the range spans the join, so the previous block keeps its kind and takes
    // this block's text.
    splice_range(document, {caret.block - 1, document.block(caret.block - 1).chars.size()}, caret);
  } else {
    return false;
  }
  return true;
}

bool erase_forward(Document& document) {
  if (delete_selection(document)) return true;
  const Position caret = document.caret();
  const Block& block = document.block(caret.block);
  if (caret.offset < block.chars.size()) {
    const std::vector<std::size_t> stops = caret_stops(block);
    // upper_bound gives the first stop past the caret; with stops 0, 1, 3, 4 and caret 1 the range
    // is 1 to 3.
    splice_range(document, caret, {caret.block, *std::ranges::upper_bound(stops, caret.offset)});
  } else if (caret.block + 1 < document.blocks().size()) {
    splice_range(document, caret, {caret.block + 1, 0});
  } else {
    return false;
  }
  return true;
}

}  // namespace mail::editor
