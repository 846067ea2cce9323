#pragma once

#include "editor/document.h"

namespace mail::editor {

// Left and Right: one character, across the edge of a block to the end of the one
// before or the start of the one after. Without `extend` a selection collapses to its
// edge instead; with it the caret moves and the anchor stays.
void step_left(Document& document, bool extend);
void step_right(Document& document, bool extend);
// Puts the caret at `caret`, keeping the anchor when `extend`; an offset inside a
// character moves back to the character's start.
void place_caret(Document& document, Position caret, bool extend);
void select_all(Document& document);

}  // namespace mail::editor
