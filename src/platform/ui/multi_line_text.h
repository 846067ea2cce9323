#pragma once

#include <string>
#include <string_view>

namespace orvo::ui {

// `raw` made fit for a field of several lines: bytes that are not UTF-8 become
// U+FFFD, every line break (CR LF, CR or LF) becomes one LF, tabs stay, and other
// control characters are dropped.
std::string multi_line_text(std::string_view raw);

}  // namespace orvo::ui
