#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "editor/block.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/theme.h"

namespace mail::editor {

// How a block looks in the editor: its type style, how far it is indented, the marker
// before it, and its characters as rich text.

// Headings of level 1 and 2 take the two largest type styles, a heading of level 3 the
// body style made semibold; every other block the body style.
orvo::ui::TextStyle block_style(const Block& block);
// List items make room for their marker; quotes for their bar.
double block_indent(const Block& block);
// "•" for a bulleted item, "N." for a numbered one (`number` in its list), else nothing.
std::string block_marker(const Block& block, std::size_t number);
// The characters with their styles; links are drawn underlined in the accent colour.
// `preedit`, the text an input method is composing, stands underlined at `preedit_at`.
orvo::ui::RichText block_rich_text(const Block& block, const orvo::ui::Theme& theme, std::string_view preedit = {},
                                   std::size_t preedit_at = 0);

}  // namespace mail::editor
