#pragma once

#include <string>

#include "editor/document.h"

namespace mail::editor {

// The plain-text body of a message: one line per block, led by its marker ("• " for a
// bulleted item, "N. " for a numbered one, counting from 1 again after any block that
// is not numbered, "> " for a quote), without styles.
std::string plain_text(const Document& document);

}  // namespace mail::editor
