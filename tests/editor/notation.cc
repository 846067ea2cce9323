/*
 * Reads and writes the test notation for documents. document_of splits the text on " / " and maps
 * each part's leading kind name to a block through kind_names. It appends the remaining code
 * points as unstyled characters and records where | and ^ fall. notation_of walks each block's
 * offsets and writes the kind name, the markers and the characters back.
 */
#include "editor/notation.h"

#include <array>
#include <utility>

#include "editor/block.h"
#include "platform/text/utf8.h"

namespace mail::editor::testing {
namespace {

struct KindName {
  BlockKind kind;
  std::uint8_t level;
  std::string_view name;
};

// Only these six kind-and-level pairs have names: name_of writes "?" for any other pair, such as a
// level 3 heading, and block_of turns an unknown name into a paragraph.
constexpr std::array<KindName, 6> kind_names{{
    {BlockKind::Paragraph, 0, "p"},
    {BlockKind::Heading, 1, "h1"},
    {BlockKind::Heading, 2, "h2"},
    {BlockKind::Bulleted, 0, "ul"},
    {BlockKind::Numbered, 0, "ol"},
    {BlockKind::Quote, 0, "q"},
}};

std::string_view name_of(const Block& block) {
  for (const KindName& entry : kind_names) {
    if (entry.kind == block.kind && entry.level == block.level) return entry.name;
  }
  return "?";
}

Block block_of(std::string_view name) {
  for (const KindName& entry : kind_names) {
    if (entry.name == name) return Block::of_kind(entry.kind, entry.level);
  }
  return Block::of_kind(BlockKind::Paragraph);
}

}  // namespace

Document document_of(std::string_view notation) {
  std::vector<Block> blocks;
  Selection selection;
  std::optional<Position> anchor;
  while (!notation.empty()) {
    const std::size_t cut = notation.find(" / ");
    std::string_view part = notation.substr(0, cut);
    // Skips the three characters of " / "; the last part leaves the notation empty and ends the
    // loop.
    notation = cut == std::string_view::npos ? std::string_view() : notation.substr(cut + 3);
    const std::size_t blank = part.find(' ');
    blocks.push_back(block_of(part.substr(0, blank)));
    part = blank == std::string_view::npos ? std::string_view() : part.substr(blank + 1);
    for (const char32_t c : orvo::text::decode_utf8(part)) {
      // Offsets count the code points already in the block, so in "p ab|c" the caret is {0, 2};
      // the markers add no character.
      const Position here{blocks.size() - 1, blocks.back().chars.size()};
      if (c == U'|') {
        selection.caret = here;
      } else if (c == U'^') {
        anchor = here;
      } else {
        blocks.back().append(std::u32string(1, c), {});
      }
    }
  }
  Document document(std::move(blocks));
  // With no ^ the anchor equals the caret, giving a collapsed selection.
  document.select({anchor.value_or(selection.caret), selection.caret});
  return document;
}

std::string notation_of(const Document& document) {
  std::string notation;
  const Selection& selection = document.selection();
  for (std::size_t b = 0; b < document.blocks().size(); ++b) {
    const Block& block = document.block(b);
    if (b > 0) notation += " / ";
    notation += name_of(block);
    std::string content;
    for (std::size_t offset = 0; offset <= block.chars.size(); ++offset) {
      const Position here{b, offset};
      // ^ is written only when the selection is not collapsed; the loop runs up to size()
      // inclusive so markers at a block's end are written too.
      if (!selection.collapsed() && selection.anchor == here) content += '^';
      if (selection.caret == here) content += '|';
      if (offset < block.chars.size()) orvo::text::append_code_point(content, block.chars[offset].character);
    }
    // A block with no characters and no marker is written as its kind name alone, such as "p".
    if (!content.empty()) notation += ' ' + content;
  }
  return notation;
}

}  // namespace mail::editor::testing
