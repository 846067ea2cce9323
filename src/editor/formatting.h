#pragma once

#include <cstdint>

#include "editor/document.h"

namespace mail::editor {

// Bold, italic or underline over the selection: removed when every selected character
// has it, set on all of them otherwise. Without selected characters the pending style
// flips instead, for the characters typed next.
void toggle_style(Document& document, InlineStyle style);
// The styles of the selected characters that all of them have; without selected
// characters, the pending styles.
InlineStyles active_styles(const Document& document);

// The blocks the selection touches (or the caret's block) take `kind` at `level`; when
// they all have it already, they become paragraphs again. Only headings have a level.
void set_block_type(Document& document, BlockKind kind, std::uint8_t level);
// Whether every block the selection touches has `kind` at `level`.
bool has_block_type(const Document& document, BlockKind kind, std::uint8_t level);

}  // namespace mail::editor
