#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mail::editor {

// `raw` text (typed, pasted, filled in by the program) cut into the lines it holds,
// made fit for the document whatever its source: bytes that are not UTF-8 become
// U+FFFD; a line ends at LF, CR LF, a lone CR, or a line or paragraph separator; a tab
// becomes a blank, and other control characters are dropped. Never empty: text
// without a line break is one line.
std::vector<std::u32string> text_lines(std::string_view raw);

}  // namespace mail::editor
