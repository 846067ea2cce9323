#pragma once

#include <cstdint>
#include <string_view>

namespace orvo::ui {

enum class TextDirection : std::uint8_t { LeftToRight = 0, RightToLeft = 1 };

// The direction a paragraph of UTF-8 text runs in, taken from its first strongly
// directional character (Hebrew and Arabic letters run right to left, Latin, Greek,
// Cyrillic and CJK left to right); text with none runs left to right.
TextDirection paragraph_direction(std::string_view text);

}  // namespace orvo::ui
