/*
 * Writes the plain body: list_numbers gives each block its count, marker turns kind and count into
 * a prefix, and the blocks are joined by single newlines.
 */
#include "editor/plain_text.h"

#include <string_view>

#include "editor/list_numbering.h"

namespace mail::editor {
namespace {

std::string marker(const Block& block, std::size_t number) {
  switch (block.kind) {
    case BlockKind::Bulleted: return "\u2022 ";
    case BlockKind::Numbered: return std::to_string(number) + ". ";
    case BlockKind::Quote: return "> ";
    case BlockKind::Paragraph:
    case BlockKind::Heading: break;
  }
  return {};
}

}  // namespace

std::string plain_text(const Document& document) {
  const std::vector<std::size_t> numbers = list_numbers(document.blocks());
  std::string text;
  for (std::size_t i = 0; i < document.blocks().size(); ++i) {
    // The newline goes only between blocks, so there is none after the last, and a lone empty
    // block gives an empty string.
    if (i > 0) text += '\n';
    text += marker(document.block(i), numbers[i]);
    text += block_text(document.block(i));
  }
  return text;
}

}  // namespace mail::editor
