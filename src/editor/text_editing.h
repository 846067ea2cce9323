#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/document.h"

namespace mail::editor {

// What takes the place of the selected characters: lines in one style, linked to one
// target when `link` is given. Each line after the first opens a block, as Enter would.
struct Insertion {
  std::vector<std::u32string> lines = std::vector<std::u32string>(1);
  InlineStyles styles;
  std::optional<std::string> link;
};

// The characters between `from` and `to` (in order) give way to `insertion`; the
// caret goes after it. The first block keeps its kind; blocks opened by the insertion
// are items of the same list inside a list, and paragraphs elsewhere.
void splice(Document& document, Position from, Position to, const Insertion& insertion, EditKind kind);

// Each returns whether the document changed.
// Text typed (`kind` Typing) or pasted over the selection, in the pending styles.
bool insert_text(Document& document, std::string_view raw, EditKind kind);
// The link's target as its text, linked to it, over the selection; line breaks and tabs
// in the target become blanks and other control characters are dropped.
bool insert_link(Document& document, std::string_view target);
bool delete_selection(Document& document);
// Enter: an empty list item becomes a paragraph; any other block splits at the caret,
// and the characters typed next start without the pending styles.
bool break_block(Document& document);
// Backspace and Delete: the selection, or else the character before (after) the caret;
// at the edge of a block the two blocks join.
bool erase_backward(Document& document);
bool erase_forward(Document& document);

}  // namespace mail::editor
