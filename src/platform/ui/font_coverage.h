#pragma once

#include <string>
#include <string_view>

namespace orvo::ui {

// The characters of the UTF-8 `text` that none of the fonts the window draws with
// can show (they would draw as empty boxes), in order; empty when all can. Needs the
// graphics runtime.
std::u32string characters_without_glyphs(std::string_view text);

}  // namespace orvo::ui
