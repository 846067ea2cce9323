/*
 * Applies inline styles and block types over the selection. Each command copies the blocks the
 * selection touches and changes the copies. It hands them back through Document::replace as one
 * Command step that keeps the selection, so one undo reverts the whole command. The toggles first
 * read the current state through active_styles or has_block_type to decide between setting and
 * clearing.
 */
#include "editor/formatting.h"

#include <algorithm>

namespace mail::editor {
namespace {

// Calls `visit` with each selected character.
template <class Visit>
void for_each_selected(const Document& document, Visit visit) {
  const Position from = document.selection().begin();
  const Position to = document.selection().end();
  for (std::size_t block = from.block; block <= to.block; ++block) {
    const std::size_t begin = block == from.block ? from.offset : 0;
    const std::size_t end = block == to.block ? to.offset : document.block(block).chars.size();
    // Ranges are half-open: the selection's end offset in its last block is not visited.
    for (std::size_t offset = begin; offset < end; ++offset) visit(document.block(block).chars[offset]);
  }
}

bool selects_characters(const Document& document) {
  const Position from = document.selection().begin();
  const Position to = document.selection().end();
  // Within one block, characters are selected only when the two ends differ.
  if (from.block == to.block) return from.offset < to.offset;
  // Across blocks the selection may cover only block breaks. From the end of block 2 to offset 0
  // of block 3, with nothing in between, counts as no characters, and the toggle then goes to the
  // pending styles.
  if (from.offset < document.block(from.block).chars.size() || to.offset > 0) return true;
  const auto first = document.blocks().begin() + static_cast<std::ptrdiff_t>(from.block + 1);
  const auto last = document.blocks().begin() + static_cast<std::ptrdiff_t>(to.block);
  return std::any_of(first, last, [](const Block& block) { return !block.chars.empty(); });
}

void set_style_on_selection(Document& document, InlineStyle style, bool on) {
  const Position from = document.selection().begin();
  const Position to = document.selection().end();
  std::vector<Block> styled(document.blocks().begin() + static_cast<std::ptrdiff_t>(from.block),
                            document.blocks().begin() + static_cast<std::ptrdiff_t>(to.block + 1));
  for (std::size_t i = 0; i < styled.size(); ++i) {
    std::vector<StyledChar>& chars = styled[i].chars;
    const std::size_t begin = i == 0 ? from.offset : 0;
    const std::size_t end = i + 1 == styled.size() ? to.offset : chars.size();
    // Inner blocks are styled whole, the first block from the selection's start offset, and the
    // last block up to its end offset.
    for (std::size_t offset = begin; offset < end; ++offset) chars[offset].styles.set(style, on);
  }
  document.replace(from.block, to.block - from.block + 1, std::move(styled), document.selection(), EditKind::Command);
}

// Every other kind carries level 0, so a level passed for it is ignored.
std::uint8_t level_of(BlockKind kind, std::uint8_t level) { return kind == BlockKind::Heading ? level : 0; }

}  // namespace

void toggle_style(Document& document, InlineStyle style) {
  if (!selects_characters(document)) {
    InlineStyles pending = document.pending_styles();
    // Without selected characters the pending style flips, and the blocks and the history stay
    // untouched.
    pending.set(style, !pending.has(style));
    document.set_pending_styles(pending);
    return;
  }
  set_style_on_selection(document, style, !active_styles(document).has(style));
}

InlineStyles active_styles(const Document& document) {
  if (!selects_characters(document)) return document.pending_styles();
  // Starts with every style on and clears bold, italic or underline as soon as one selected
  // character lacks it, so each style left is on every selected character.
  InlineStyles common{true, true, true};
  for_each_selected(document, [&](const StyledChar& c) {
    common.bold = common.bold && c.styles.bold;
    common.italic = common.italic && c.styles.italic;
    common.underline = common.underline && c.styles.underline;
  });
  return common;
}

void set_block_type(Document& document, BlockKind kind, std::uint8_t level) {
  // Decided before the copies change: when every touched block already has the type, all of them
  // become paragraphs at level 0.
  const bool clear = has_block_type(document, kind, level);
  const std::size_t first = document.selection().begin().block;
  const std::size_t last = document.selection().end().block;
  std::vector<Block> retyped(document.blocks().begin() + static_cast<std::ptrdiff_t>(first),
                             document.blocks().begin() + static_cast<std::ptrdiff_t>(last + 1));
  // Whole blocks are retyped, even those the selection touches only in part.
  for (Block& block : retyped) {
    block.kind = clear ? BlockKind::Paragraph : kind;
    block.level = clear ? 0 : level_of(kind, level);
  }
  document.replace(first, last - first + 1, std::move(retyped), document.selection(), EditKind::Command);
}

bool has_block_type(const Document& document, BlockKind kind, std::uint8_t level) {
  const auto first = document.blocks().begin() + static_cast<std::ptrdiff_t>(document.selection().begin().block);
  const auto last = document.blocks().begin() + static_cast<std::ptrdiff_t>(document.selection().end().block + 1);
  // With a collapsed selection, first and last enclose only the caret's block.
  return std::all_of(first, last, [&](const Block& block) {
    return block.kind == kind && block.level == level_of(kind, level);
  });
}

}  // namespace mail::editor
