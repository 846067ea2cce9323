#pragma once

#include <string_view>

#include "editor/document.h"

namespace mail::editor {

// A document of plain text, one block per line: a line that starts with "> " is a
// quote of the rest of the line, every other line a paragraph, nothing styled. The
// caret stands at the end and the document counts as changed.
Document document_from_text(std::string_view text);

}  // namespace mail::editor
