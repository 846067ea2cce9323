#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mail::editor {

enum class InlineStyle : std::uint8_t { Bold = 0, Italic = 1, Underline = 2 };

struct InlineStyles {
  bool bold = false;
  bool italic = false;
  bool underline = false;

  [[nodiscard]] bool has(InlineStyle style) const;
  void set(InlineStyle style, bool on);
  friend bool operator==(const InlineStyles&, const InlineStyles&) = default;
};

struct StyledChar {
  char32_t character = 0;
  InlineStyles styles;
  std::optional<std::uint32_t> link;  // an index into the block's links
  friend bool operator==(const StyledChar&, const StyledChar&) = default;
};

enum class BlockKind : std::uint8_t { Paragraph = 0, Heading = 1, Bulleted = 2, Numbered = 3, Quote = 4 };

// One paragraph, heading, list item or quote. `revision` is new whenever the block's
// content is, so that work done for one version of a block (its layout) can be kept
// until the block changes.
struct Block {
  std::vector<StyledChar> chars;
  std::vector<std::string> links;
  BlockKind kind = BlockKind::Paragraph;
  std::uint8_t level = 0;  // 1 to 3 for a heading, 0 otherwise
  std::uint64_t revision = 0;

  static Block of_kind(BlockKind kind, std::uint8_t level = 0);
  [[nodiscard]] bool is_list_item() const { return kind == BlockKind::Bulleted || kind == BlockKind::Numbered; }
  [[nodiscard]] const std::string* link_of(const StyledChar& c) const;
  // Copies `source`'s characters [from, to), bringing the links they refer to along.
  void append(const Block& source, std::size_t from, std::size_t to);
  void append(std::u32string_view text, InlineStyles styles, std::optional<std::uint32_t> link = std::nullopt);
  [[nodiscard]] std::uint32_t add_link(std::string target);
  void stamp();
};

// The block's characters as UTF-8, without styles.
std::string block_text(const Block& block);
// How many UTF-8 bytes the characters [from, to) take.
std::size_t byte_length(const Block& block, std::size_t from, std::size_t to);
// The UTF-8 byte offset of a character offset.
inline std::size_t byte_offset(const Block& block, std::size_t char_offset) {
  return byte_length(block, 0, char_offset);
}
// The character offsets where a caret may stand, from 0 to the block's length: the
// edges of user-perceived characters, so that a letter with its combining accent or a
// flag of two code points is stepped over and erased as one.
std::vector<std::size_t> caret_stops(const Block& block);

}  // namespace mail::editor
