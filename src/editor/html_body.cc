/*
 * Turns a document into its HTML body. html_body walks the blocks in groups chosen by group_end,
 * group_html wraps each group in its element, and content_html cuts each block into runs of alike
 * characters, which run_html escapes and wraps. Link targets go through escaped_attribute, which
 * also escapes the double quote that would end the href value.
 */
#include "editor/html_body.h"

#include <string_view>

#include "platform/text/utf8.h"

namespace mail::editor {
namespace {

// Only &, < and > are replaced in text; every other code point is written back as UTF-8.
void append_escaped(std::string& html, char32_t c) {
  switch (c) {
    case '&': html += "&amp;"; return;
    case '<': html += "&lt;"; return;
    case '>': html += "&gt;"; return;
    default: orvo::text::append_code_point(html, c);
  }
}

std::string escaped_attribute(std::string_view value) {
  std::string escaped;
  for (const char32_t c : orvo::text::decode_utf8(value)) {
    if (c == '"') {
      escaped += "&quot;";
    } else {
      append_escaped(escaped, c);
    }
  }
  return escaped;
}

// Characters share a run when their style flags match and link_of gives equal pointers for both
// (both null, or the same target entry), so a change of link splits a run even in one style.
bool same_run(const Block& block, const StyledChar& a, const StyledChar& b) {
  return a.styles == b.styles && block.link_of(a) == block.link_of(b);
}

std::string wrapped(std::string text, std::string_view tag) {
  return "<" + std::string(tag) + ">" + text + "</" + std::string(tag) + ">";
}

std::string run_html(const Block& block, std::size_t begin, std::size_t end) {
  std::string text;
  for (std::size_t i = begin; i < end; ++i) append_escaped(text, block.chars[i].character);
  // The run's first character stands for the whole run, since same_run made them alike. Wrapping
  // goes b, i, u, then the link, so a bold italic linked run becomes <a
  // href="t"><i><b>x</b></i></a>.
  const StyledChar& style = block.chars[begin];
  if (style.styles.bold) text = wrapped(std::move(text), "b");
  if (style.styles.italic) text = wrapped(std::move(text), "i");
  if (style.styles.underline) text = wrapped(std::move(text), "u");
  if (const std::string* target = block.link_of(style)) {
    text = "<a href=\"" + escaped_attribute(*target) + "\">" + text + "</a>";
  }
  return text;
}

std::string content_html(const Block& block) {
  std::string html;
  // Each pass takes the longest run from `begin`; plain "ab" then bold "c" gives runs [0,2) and
  // [2,3). An empty block yields no text and so an empty element.
  for (std::size_t begin = 0; begin < block.chars.size();) {
    std::size_t end = begin + 1;
    while (end < block.chars.size() && same_run(block, block.chars[begin], block.chars[end])) ++end;
    html += run_html(block, begin, end);
    begin = end;
  }
  return html;
}

std::string_view element_of(const Block& block) {
  switch (block.kind) {
    // Any heading level other than 1 or 2 is written as h3.
    case BlockKind::Heading: return block.level == 1 ? "h1" : block.level == 2 ? "h2" : "h3";
    case BlockKind::Quote: return "blockquote";
    case BlockKind::Bulleted: return "ul";
    case BlockKind::Numbered: return "ol";
    case BlockKind::Paragraph: break;
  }
  return "p";
}

// The end of the group that starts at `first`: a whole run of items of one list, or the block alone.
std::size_t group_end(const std::vector<Block>& blocks, std::size_t first) {
  std::size_t end = first + 1;
  // A list item's group runs on while the next block has the same kind, so a bulleted run followed
  // by a numbered one gives two lists.
  if (!blocks[first].is_list_item()) return end;
  while (end < blocks.size() && blocks[end].kind == blocks[first].kind) ++end;
  return end;
}

std::string group_html(const std::vector<Block>& blocks, std::size_t first, std::size_t end) {
  const Block& block = blocks[first];
  if (!block.is_list_item()) return wrapped(content_html(block), element_of(block));
  std::string items;
  for (std::size_t i = first; i < end; ++i) items += wrapped(content_html(blocks[i]), "li");
  return wrapped(std::move(items), element_of(block));
}

}  // namespace

std::string html_body(const Document& document) {
  std::string html;
  const std::vector<Block>& blocks = document.blocks();
  for (std::size_t first = 0; first < blocks.size();) {
    const std::size_t end = group_end(blocks, first);
    html += group_html(blocks, first, end);
    first = end;
  }
  return html;
}

}  // namespace mail::editor
