/*
 * Places the document's blocks in a column and converts between character positions and layout
 * coordinates. update walks the blocks from top to bottom. It reuses a block's earlier PlacedBlock
 * when the revision and the preedit match, and lays out only blocks that reach into the wanted
 * band or hold the caret. It stacks each block below the last, using the real height or the
 * estimate. The queries read blocks_ as the last update left it; those that follow a layout need
 * that block laid out, and update does this for the caret's block.
 */
#include "editor/document_layout.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <unordered_map>

#include "editor/block_appearance.h"
#include "editor/list_numbering.h"
#include "platform/text/utf8.h"

namespace mail::editor {
namespace {

using orvo::ui::Point;
using orvo::ui::Rect;

// The byte offset of character `offset` in UTF-8 `text`.
std::size_t byte_in(std::string_view text, std::size_t offset) {
  std::size_t at = 0;
  for (std::size_t chars = 0; at < text.size(); ++at) {
    // Only lead bytes are counted, so offset 2 in "aéb" (é is two bytes) lands at byte 3; an
    // offset past the last character gives the text's size.
    if (!orvo::text::is_continuation_byte(text[at]) && chars++ == offset) return at;
  }
  return at;
}

// Where a selection that runs on past the end of a block shows that it takes the
// block's end with it, even when the block is empty: a narrow mark after its last line.
Rect break_mark(const orvo::ui::RichTextLayout& layout, Point origin) {
  const Rect end = layout.caret_rect(layout.text().text.size()).translated(origin.x, origin.y);
  // The mark is a third of the line's height wide, so it grows with the type size.
  return {end.x0, end.y0, end.x0 + end.height() / 3, end.y1};
}

// The line height of each type style, measured once per update.
class LineHeights {
 public:
  explicit LineHeights(const orvo::ui::TextRenderer& renderer) : renderer_(renderer) {}
  double of(const orvo::ui::TextStyle& style) {
    // Each distinct style is measured by the renderer once and found by linear search afterwards.
    const auto known = std::ranges::find(known_, style, &std::pair<orvo::ui::TextStyle, double>::first);
    if (known != known_.end()) return known->second;
    return known_.emplace_back(style, renderer_.line_height(style)).second;
  }

 private:
  const orvo::ui::TextRenderer& renderer_;
  std::vector<std::pair<orvo::ui::TextStyle, double>> known_;
};

// A guess at a block's height before it is laid out: a character takes about half a
// line height of width.
double estimated_height(const Block& block, double line_height, double width) {
  // Example: 100 characters at line height 20 are 1000 wide; in a 300-wide column that is
  // ceil(3.33) = 4 lines, 80 high. An empty block still counts as one line, and a width under 1 is
  // taken as 1.
  const double text_width = static_cast<double>(block.chars.size()) * line_height / 2;
  return line_height * std::max(1.0, std::ceil(text_width / std::max(1.0, width)));
}

// Where in a block the preedit stands, when it stands in this one.
std::string_view preedit_in(std::size_t block, const Document& document, const std::string& preedit) {
  // Only the caret's block shows the preedit; every other block gets an empty view.
  return document.caret().block == block ? std::string_view(preedit) : std::string_view();
}

}  // namespace

void DocumentLayout::update(const Document& document, const std::string& preedit, double width,
                            const orvo::ui::TextRenderer& renderer, const orvo::ui::Theme& theme, Band wanted) {
  // A new width or display scale changes every line break and glyph size, so no earlier layout is
  // kept.
  if (width != width_ || renderer.scale() != scale_) blocks_.clear();
  width_ = width;
  scale_ = renderer.scale();
  std::unordered_map<std::uint64_t, PlacedBlock> kept;
  // Earlier blocks are keyed by revision, so each block finds its own whatever its index is now;
  // any block that is not found is dropped with the map.
  for (PlacedBlock& placed : blocks_) kept.emplace(placed.revision, std::move(placed));
  blocks_.clear();
  blocks_.reserve(document.blocks().size());
  const std::vector<std::size_t> numbers = list_numbers(document.blocks());
  LineHeights line_heights(renderer);
  double top = 0;
  for (std::size_t i = 0; i < document.blocks().size(); ++i) {
    const Block& block = document.block(i);
    const std::string_view composing = preedit_in(i, document, preedit);
    const std::size_t composing_at = composing.empty() ? 0 : byte_offset(block, document.caret().offset);
    const auto found = kept.find(block.revision);
    PlacedBlock placed;
    // A kept block is reused only while its preedit text and the byte where it stands are
    // unchanged, because the preedit is part of its laid-out text.
    if (found != kept.end() && found->second.preedit == composing && found->second.preedit_at == composing_at) {
      placed = std::move(found->second);
    } else {
      const double indent = block_indent(block);
      placed = {.revision = block.revision,
                .preedit = std::string(composing),
                .preedit_at = composing_at,
                .estimated_height = estimated_height(block, line_heights.of(block_style(block)), width - indent),
                .box = {indent, 0, width, 0}};
    }
    // Overlap with the band is judged by the estimate, so the test gives the same answer whether
    // or not the block is already laid out.
    const bool in_band = top + placed.estimated_height > wanted.top && top < wanted.bottom;
    // The caret's block is always laid out, because caret_rect, line_start and line_end read its
    // layout.
    const bool needed = in_band || i == document.caret().block;
    // A block that is already laid out keeps its layout even after it leaves the band.
    if (!placed.layout && needed) {
      placed.layout = renderer.lay_out(block_rich_text(block, theme, composing, composing_at),
                                       std::max(1.0, width - placed.box.x0));
    }
    placed.box.y0 = top;
    // Each block starts where the one above ended and takes its laid-out height or its estimate,
    // so boxes below an unlaid block move once it is laid out with a different height.
    placed.box.y1 = top = top + (placed.layout ? placed.layout->height() : placed.estimated_height);
    placed.number = numbers[i];
    blocks_.push_back(std::move(placed));
  }
}

std::size_t DocumentLayout::first_below(double y) const {
  // upper_bound finds the first box whose bottom lies past y. With bottoms 20, 50 and 90, y = 50
  // gives block 2, and y = 100, below every block, is clamped to the last block.
  const auto found = std::ranges::upper_bound(blocks_, y, {}, [](const PlacedBlock& placed) { return placed.box.y1; });
  return std::min(static_cast<std::size_t>(found - blocks_.begin()), blocks_.size() - 1);
}

Position DocumentLayout::position_at(Point point) const {
  const std::size_t block = first_below(point.y);
  const PlacedBlock& placed = blocks_[block];
  // A block without a layout has no lines to hit, so its start is used instead.
  if (!placed.layout) return {block, 0};
  return position_of(block, placed.layout->offset_at({point.x - placed.box.x0, point.y - placed.box.y0}));
}

Rect DocumentLayout::caret_rect(Position position) const {
  const PlacedBlock& placed = blocks_[position.block];
  // Adding the preedit's bytes puts the caret after the composed text; only the caret's block
  // carries a preedit.
  return placed.layout->caret_rect(byte_of(position) + placed.preedit.size()).translated(placed.box.x0, placed.box.y0);
}

std::vector<Rect> DocumentLayout::selection_rects(const Selection& selection, std::size_t first,
                                                  std::size_t last) const {
  const Position from = selection.begin();
  const Position to = selection.end();
  std::vector<Rect> rects;
  for (std::size_t block = std::max(from.block, first); block <= std::min(to.block, last); ++block) {
    const PlacedBlock& placed = blocks_[block];
    // A block without a layout has nothing to measure, and the view draws no text for it either.
    if (!placed.layout) continue;
    const std::size_t begin = block == from.block ? byte_of(from) : 0;
    const std::size_t end = block == to.block ? byte_of(to) : placed.layout->text().text.size();
    for (const Rect& rect : placed.layout->selection_rects(begin, end)) {
      rects.push_back(rect.translated(placed.box.x0, placed.box.y0));
    }
    // Every block before the selection's last one has its end selected too, which the break mark
    // shows.
    if (block < to.block) rects.push_back(break_mark(*placed.layout, placed.box.origin()));
  }
  return rects;
}

Position DocumentLayout::line_start(Position position) const {
  const orvo::ui::RichTextLayout& layout = *blocks_[position.block].layout;
  // The position's byte picks its visual line, and that line's first byte is turned back into a
  // character offset.
  return position_of(position.block, layout.lines()[layout.line_of(byte_of(position))].begin);
}

Position DocumentLayout::line_end(Position position) const {
  const orvo::ui::RichTextLayout& layout = *blocks_[position.block].layout;
  const std::size_t line = layout.line_of(byte_of(position));
  const Position end = position_of(position.block, layout.lines()[line].end);
  // A wrapped line ends where the next begins; the caret stays before the break.
  const bool wraps = line + 1 < layout.lines().size();
  // Example: a block wraps into lines of characters 0–10 and 10–18. From offset 4 the end is 9,
  // because 10 would show the caret at the start of the next line.
  return wraps && end.offset > 0 ? Position{end.block, end.offset - 1} : end;
}

std::size_t DocumentLayout::byte_of(Position position) const {
  return byte_in(blocks_[position.block].layout->text().text, position.offset);
}

Position DocumentLayout::position_of(std::size_t block, std::size_t byte) const {
  const std::string_view text = blocks_[block].layout->text().text;
  // The reverse of byte_in: counts the characters before `byte`, after clamping it to the text's
  // size.
  return {block, orvo::text::code_point_count(text.substr(0, std::min(byte, text.size())))};
}

}  // namespace mail::editor
