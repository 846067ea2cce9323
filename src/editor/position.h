#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>

namespace mail::editor {

// A place between characters: a block index and a character offset in that block.
struct Position {
  std::size_t block = 0;
  std::size_t offset = 0;
  friend auto operator<=>(const Position&, const Position&) = default;
};

// The caret and the anchor where a selection began; they meet when nothing is selected.
struct Selection {
  Position anchor;
  Position caret;

  static Selection at(Position caret) { return {caret, caret}; }
  [[nodiscard]] bool collapsed() const { return anchor == caret; }
  [[nodiscard]] Position begin() const { return std::min(anchor, caret); }
  [[nodiscard]] Position end() const { return std::max(anchor, caret); }
  friend bool operator==(const Selection&, const Selection&) = default;
};

}  // namespace mail::editor
