#pragma once

#include <string>

#include "editor/document.h"

namespace mail::editor {

// The HTML body of a message. Runs of bulleted or numbered items become one list each
// (ul, ol); every other block one element (p, h1, h2, h3, blockquote). Inside a block
// each run of equally styled characters is escaped and wrapped in b, i, u and a link,
// innermost first. Nothing separates the blocks.
std::string html_body(const Document& document);

}  // namespace mail::editor
