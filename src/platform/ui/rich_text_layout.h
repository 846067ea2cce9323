#pragma once

#include <cstddef>
#include <vector>

#include "platform/ui/geometry.h"
#include "platform/ui/rich_text.h"

namespace orvo::ui {

// One visual line of a laid-out paragraph: bytes [begin, end) of its text, and its box.
struct TextLine {
  std::size_t begin = 0;
  std::size_t end = 0;
  Rect box;
};

// A paragraph of rich text wrapped to a width, with the geometry an editor needs:
// the offset under a point, the caret's rectangle and the selection's rectangles.
// Coordinates are relative to the paragraph's top-left corner; offsets are UTF-8 byte
// offsets in its text, and an offset found under a point is always on the edge of a
// character. Made by `TextRenderer::lay_out`, drawn by
// `Canvas::draw_rich_text`.
class RichTextLayout {
 public:
  virtual ~RichTextLayout() = default;

  [[nodiscard]] const RichText& text() const { return text_; }
  // At least one line, even for an empty text.
  [[nodiscard]] const std::vector<TextLine>& lines() const { return lines_; }
  [[nodiscard]] double height() const { return lines_.back().box.y1; }

  // The index of the line that holds `offset`; an offset where a line wraps belongs to
  // the line it starts.
  [[nodiscard]] std::size_t line_of(std::size_t offset) const;
  // The caret offset nearest to `point`, on the line nearest to it vertically.
  [[nodiscard]] std::size_t offset_at(Point point) const;
  // A rectangle as high as the line, of no width, where the caret stands at `offset`.
  [[nodiscard]] Rect caret_rect(std::size_t offset) const;
  // One rectangle per line that bytes [begin, end) touch.
  [[nodiscard]] std::vector<Rect> selection_rects(std::size_t begin, std::size_t end) const;

 protected:
  explicit RichTextLayout(RichText text) : text_(std::move(text)) {}

  // The x where the caret stands at `offset` on line `line`.
  [[nodiscard]] virtual double x_of(std::size_t line, std::size_t offset) const = 0;
  // The caret offset on line `line` nearest to `x`.
  [[nodiscard]] virtual std::size_t offset_at_x(std::size_t line, double x) const = 0;

  std::vector<TextLine> lines_;

 private:
  RichText text_;
};

}  // namespace orvo::ui
