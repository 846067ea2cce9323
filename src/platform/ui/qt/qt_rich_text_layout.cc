/*
 * Shapes and wraps one paragraph with a `QTextLayout` when it is built, recording each line's byte
 * range and box, and answers caret queries by converting between UTF-8 byte offsets and Qt's
 * UTF-16 positions through `bytes_`. Span styles are applied as Qt format ranges before layout
 * starts, because they change the shapes and widths.
 */
#include "platform/ui/qt/qt_rich_text_layout.h"

#include <QPainter>
#include <QTextOption>

#include <algorithm>

namespace orvo::ui::qt {
namespace {

QTextCharFormat format_of(const TextSpan& span, const TextStyle& style) {
  QTextCharFormat format;
  // Bold never lightens the text: a base style already heavier than `QFont::Bold` keeps its own
  // weight.
  if (span.bold) format.setFontWeight(std::max<int>(QFont::Bold, QtTextRenderer::font_for(style).weight()));
  if (span.italic) format.setFontItalic(true);
  if (span.underline) format.setFontUnderline(true);
  if (span.color) format.setForeground(QColor(span.color->r, span.color->g, span.color->b, span.color->a));
  return format;
}

}  // namespace

QtRichTextLayout::QtRichTextLayout(const QtTextRenderer& renderer, RichText rich, double width)
    : RichTextLayout(std::move(rich)), bytes_(byte_offsets_by_utf16_position(text().text)) {
  layout_.setText(to_qstring(text().text));
  layout_.setFont(QtTextRenderer::font_for(renderer.scaled(text().style)));
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout_.setTextOption(option);
  set_formats(renderer);
  layout_.setCacheEnabled(true);
  layout_.beginLayout();
  double y = 0;
  for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
    // A width below 1 is raised to 1, so that each line can still hold something.
    line.setLineWidth(std::max(1.0, width));
    line.setPosition(QPointF(0, y));
    const std::size_t begin = byte_of(line.textStart());
    const std::size_t end = byte_of(line.textStart() + line.textLength());
    // Qt's UTF-16 range becomes bytes; the box runs from the line's x to the end of its natural
    // width.
    lines_.push_back({begin, end, {line.x(), y, line.x() + line.naturalTextWidth(), y + line.height()}});
    y += line.height();
  }
  layout_.endLayout();
}

void QtRichTextLayout::set_formats(const QtTextRenderer& renderer) {
  QList<QTextLayout::FormatRange> formats;
  const TextStyle style = renderer.scaled(text().style);
  for (const TextSpan& span : text().spans) {
    const int start = utf16_of(span.begin);
    formats.push_back({start, utf16_of(span.end) - start, format_of(span, style)});
  }
  layout_.setFormats(formats);
}

void QtRichTextLayout::draw(QPainter& painter, Point origin) const {
  layout_.draw(&painter, QPointF(origin.x, origin.y));
}

int QtRichTextLayout::utf16_of(std::size_t offset) const {
  // The first UTF-16 position whose byte offset is at least `offset`. For "a😀b", `bytes_` is [0,
  // 1, 1, 5, 6], so byte 1 gives 1, byte 5 gives 3 and byte 6 gives 4. An offset inside a
  // character maps to the next position.
  return static_cast<int>(std::ranges::lower_bound(bytes_, offset) - bytes_.begin());
}

std::size_t QtRichTextLayout::byte_of(int utf16) const {
  // Negative or too-large positions are clamped to the first entry or to the end of the text;
  // `bytes_` always holds at least the end entry.
  return bytes_[std::clamp<std::size_t>(static_cast<std::size_t>(std::max(0, utf16)), 0, bytes_.size() - 1)];
}

double QtRichTextLayout::x_of(std::size_t line, std::size_t offset) const {
  return layout_.lineAt(static_cast<int>(line)).cursorToX(utf16_of(offset));
}

std::size_t QtRichTextLayout::offset_at_x(std::size_t line, double x) const {
  return byte_of(layout_.lineAt(static_cast<int>(line)).xToCursor(x, QTextLine::CursorBetweenCharacters));
}

}  // namespace orvo::ui::qt
