/*
 * Splits the text into lines with text_lines and turns each line into a block of unstyled
 * characters, taking "> " off quoted lines.
 */
#include "editor/from_text.h"

#include "editor/text_lines.h"

namespace mail::editor {

Document document_from_text(std::string_view text) {
  static constexpr std::u32string_view quote_marker = U"> ";
  std::vector<Block> blocks;
  for (std::u32string_view line : text_lines(text)) {
    const bool quote = line.starts_with(quote_marker);
    if (quote) line.remove_prefix(quote_marker.size());
    blocks.push_back(Block::of_kind(quote ? BlockKind::Quote : BlockKind::Paragraph));
    blocks.back().append(line, {});
  }
  Document document(std::move(blocks));
  // The constructor leaves changed() false, so the new content is marked to be read.
  document.mark_changed();
  return document;
}

}  // namespace mail::editor
