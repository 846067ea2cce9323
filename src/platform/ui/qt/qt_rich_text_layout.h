#pragma once

#include <QTextLayout>

#include <vector>

#include "platform/ui/qt/qt_text_renderer.h"
#include "platform/ui/rich_text_layout.h"

namespace orvo::ui::qt {

// A paragraph shaped and wrapped by Qt: fonts by script, right-to-left runs, breaks at
// word boundaries (or anywhere in a word longer than the line), and the caret's steps
// over user-perceived characters. Qt counts in UTF-16 units; the offsets here are
// UTF-8 bytes, translated both ways.
class QtRichTextLayout final : public RichTextLayout {
 public:
  QtRichTextLayout(const QtTextRenderer& renderer, RichText text, double width);

  void draw(QPainter& painter, Point origin) const;

 protected:
  [[nodiscard]] double x_of(std::size_t line, std::size_t offset) const override;
  [[nodiscard]] std::size_t offset_at_x(std::size_t line, double x) const override;

 private:
  [[nodiscard]] int utf16_of(std::size_t offset) const;
  [[nodiscard]] std::size_t byte_of(int utf16) const;
  void set_formats(const QtTextRenderer& renderer);

  QTextLayout layout_;
  std::vector<std::size_t> bytes_;  // the byte offset of each UTF-16 position, and of the end
};

}  // namespace orvo::ui::qt
