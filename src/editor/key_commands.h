#pragma once

#include "editor/document.h"
#include "platform/ui/event.h"

namespace mail::editor {

// What a key press does to the document, for the keys that need no layout: typing,
// Enter, Backspace, Delete, Left and Right (Shift extends), and the Ctrl shortcuts for
// bold, italic, underline, select all, undo (Z) and redo (Shift+Z, Y), copy, cut and
// paste. Returns false for keys it leaves alone.
bool apply_key(Document& document, const orvo::ui::KeyPress& key);

}  // namespace mail::editor
