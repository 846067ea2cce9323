/*
 * Holds the editor's styled characters per block with their link targets, and converts between
 * character offsets and UTF-8 byte offsets. Each character refers to a link by its index into its
 * own block's links list, so copying characters between blocks remaps those indices. Each stamp
 * takes a fresh revision from one atomic counter shared by all blocks.
 */
#include "editor/block.h"

#include <atomic>

#include "platform/text/utf8.h"
#include "platform/ui/text_boundaries.h"

namespace mail::editor {
namespace {

std::uint64_t next_revision() {
  // The counter is shared by all threads and pre-incremented, so stamped revisions start at 1 and
  // differ from the 0 of a block never stamped.
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

// Gives the UTF-8 length of a code point. For example, 'é' (0xE9) takes 2 bytes and '€' (0x20AC)
// takes 3.
std::size_t utf8_length(char32_t c) {
  if (c < 0x80) return 1;
  if (c < 0x800) return 2;
  return c < 0x10000 ? 3 : 4;
}

}  // namespace

bool InlineStyles::has(InlineStyle style) const {
  switch (style) {
    case InlineStyle::Bold: return bold;
    case InlineStyle::Italic: return italic;
    case InlineStyle::Underline: return underline;
  }
  // This line is reached only for a value outside the enum's named members.
  return false;
}

void InlineStyles::set(InlineStyle style, bool on) {
  switch (style) {
    case InlineStyle::Bold: bold = on; return;
    case InlineStyle::Italic: italic = on; return;
    case InlineStyle::Underline: underline = on; return;
  }
}

Block Block::of_kind(BlockKind kind, std::uint8_t level) {
  Block block;
  block.kind = kind;
  block.level = level;
  block.stamp();
  return block;
}

const std::string* Block::link_of(const StyledChar& c) const {
  // An index past the end of links yields null, the same as no link.
  return c.link && *c.link < links.size() ? &links[*c.link] : nullptr;
}

void Block::append(const Block& source, std::size_t from, std::size_t to) {
  // There is one slot per source link, so a target used by many copied characters is added once.
  // Links that no copied character uses are not brought along.
  std::vector<std::optional<std::uint32_t>> moved_links(source.links.size());
  // Requires from <= to <= source.chars.size(); characters are indexed without checks.
  chars.reserve(chars.size() + (to - from));
  for (std::size_t i = from; i < to; ++i) {
    StyledChar c = source.chars[i];
    if (const std::string* target = source.link_of(c)) {
      std::optional<std::uint32_t>& moved = moved_links[*c.link];
      if (!moved) moved = add_link(*target);
      c.link = moved;
    } else {
      // An index that names no source link is cleared, since keeping it would point into this
      // block's own links.
      c.link.reset();
    }
    chars.push_back(c);
  }
}

void Block::append(std::u32string_view text, InlineStyles styles, std::optional<std::uint32_t> link) {
  chars.reserve(chars.size() + text.size());
  for (const char32_t c : text) chars.push_back({.character = c, .styles = styles, .link = link});
}

std::uint32_t Block::add_link(std::string target) {
  links.push_back(std::move(target));
  return static_cast<std::uint32_t>(links.size() - 1);
}

void Block::stamp() { revision = next_revision(); }

std::string block_text(const Block& block) {
  std::string text;
  text.reserve(block.chars.size());
  for (const StyledChar& c : block.chars) orvo::text::append_code_point(text, c.character);
  return text;
}

std::size_t byte_length(const Block& block, std::size_t from, std::size_t to) {
  std::size_t bytes = 0;
  for (std::size_t i = from; i < to && i < block.chars.size(); ++i) bytes += utf8_length(block.chars[i].character);
  return bytes;
}

std::vector<std::size_t> caret_stops(const Block& block) {
  const std::vector<std::size_t> bytes = orvo::ui::grapheme_boundaries(block_text(block));
  std::vector<std::size_t> stops;
  stops.reserve(bytes.size());
  std::size_t chars = 0;
  std::size_t at = 0;
  for (const std::size_t boundary : bytes) {
    while (at < boundary && chars < block.chars.size()) at += utf8_length(block.chars[chars++].character);
    stops.push_back(chars);
  }
  return stops;
}

}  // namespace mail::editor
