/*
 * Turns a block into what the editor draws. The block's kind and heading level choose its text
 * style, its indent and its list marker. block_rich_text combines block_text with spans covering
 * runs of bold, italic, underlined or linked characters, and splices in any preedit text with an
 * underline.
 */
#include "editor/block_appearance.h"

namespace mail::editor {
namespace {

constexpr double list_indent = 22;
constexpr double quote_indent = 16;

// Links are compared by the address of their target string, so two different indices with equal
// targets still split a run.
bool same_look(const Block& block, const StyledChar& a, const StyledChar& b) {
  return a.styles == b.styles && block.link_of(a) == block.link_of(b);
}

orvo::ui::TextSpan span_of(const Block& block, const StyledChar& c, const orvo::ui::Theme& theme) {
  const bool linked = block.link_of(c) != nullptr;
  return {.bold = c.styles.bold,
          .italic = c.styles.italic,
          .underline = c.styles.underline || linked,
          .color = linked ? std::optional(theme.colors.accent) : std::nullopt};
}

bool plain(const orvo::ui::TextSpan& span) { return !span.bold && !span.italic && !span.underline && !span.color; }

// The spans of runs of equally styled characters; unstyled runs need none.
std::vector<orvo::ui::TextSpan> spans_of(const Block& block, const orvo::ui::Theme& theme) {
  std::vector<orvo::ui::TextSpan> spans;
  std::size_t bytes = 0;
  for (std::size_t begin = 0; begin < block.chars.size();) {
    std::size_t end = begin + 1;
    while (end < block.chars.size() && same_look(block, block.chars[begin], block.chars[end])) ++end;
    orvo::ui::TextSpan span = span_of(block, block.chars[begin], theme);
    span.begin = bytes;
    // Spans count UTF-8 bytes while chars holds code points, so bytes advances by each run's
    // encoded length. For example, 'é' followed by a bold 'b' puts the bold span at bytes 2 to 3.
    bytes += byte_length(block, begin, end);
    span.end = bytes;
    if (!plain(span)) spans.push_back(span);
    begin = end;
  }
  return spans;
}

void insert_preedit(orvo::ui::RichText& rich, std::string_view preedit, std::size_t at) {
  rich.text.insert(at, preedit);
  for (orvo::ui::TextSpan& span : rich.spans) {
    // A span that starts at the insertion point shifts right whole. A span that ends there is not
    // stretched, so preedit at its end does not take its style. A span that strictly surrounds the
    // point grows to cover the preedit.
    if (span.begin >= at) span.begin += preedit.size();
    if (span.end > at) span.end += preedit.size();
  }
  rich.spans.push_back({.begin = at, .end = at + preedit.size(), .underline = true});
}

}  // namespace

orvo::ui::TextStyle block_style(const Block& block) {
  // Non-headings use step 2, level 1 and 2 headings use steps 5 and 4, and every other heading
  // level uses step 2 in semibold.
  if (block.kind != BlockKind::Heading) return orvo::ui::Typography::style(2);
  if (block.level == 1) return orvo::ui::Typography::style(5);
  if (block.level == 2) return orvo::ui::Typography::style(4);
  orvo::ui::TextStyle style = orvo::ui::Typography::style(2);
  style.weight = orvo::ui::FontWeight::Semibold;
  return style;
}

double block_indent(const Block& block) {
  if (block.is_list_item()) return list_indent;
  return block.kind == BlockKind::Quote ? quote_indent : 0;
}

std::string block_marker(const Block& block, std::size_t number) {
  if (block.kind == BlockKind::Bulleted) return "\u2022";
  // Only numbered items use number; it is printed as given, so "3." for 3.
  return block.kind == BlockKind::Numbered ? std::to_string(number) + "." : std::string();
}

orvo::ui::RichText block_rich_text(const Block& block, const orvo::ui::Theme& theme, std::string_view preedit,
                                   std::size_t preedit_at) {
  orvo::ui::RichText rich{.text = block_text(block), .style = block_style(block), .spans = spans_of(block, theme)};
  // preedit_at is a byte offset into block_text, not a character offset; byte_offset converts from
  // one.
  if (!preedit.empty()) insert_preedit(rich, preedit, preedit_at);
  return rich;
}

}  // namespace mail::editor
