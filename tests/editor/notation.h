#pragma once

#include <string>
#include <string_view>

#include "editor/document.h"

namespace mail::editor::testing {

// Documents written as text a test can read: blocks separated by " / ", each led by
// its kind ("p", "h1", "h2", "ul", "ol", "q") and a blank; "|" marks the caret and "^"
// the anchor of a selection. "p ab|c / ul item" is a paragraph with the caret before
// "c" and a bulleted item. Characters are unstyled.
Document document_of(std::string_view notation);
// The same notation for a document's blocks, caret and anchor.
std::string notation_of(const Document& document);

}  // namespace mail::editor::testing
