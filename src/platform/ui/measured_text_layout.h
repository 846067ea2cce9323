#pragma once

#include <vector>

#include "platform/ui/rich_text_layout.h"
#include "platform/ui/text_renderer.h"

namespace orvo::ui {

// A rich-text layout made from nothing but a renderer's measures of single lines, for
// renderers that cannot shape paragraphs themselves: lines break after blanks (a word
// wider than the line stays whole), every line is the base style's line height, spans
// do not change measures, and the caret stops at every code point.
class MeasuredTextLayout final : public RichTextLayout {
 public:
  MeasuredTextLayout(const TextRenderer& renderer, RichText text, double width);

 protected:
  [[nodiscard]] double x_of(std::size_t line, std::size_t offset) const override;
  [[nodiscard]] std::size_t offset_at_x(std::size_t line, double x) const override;

 private:
  struct Stop {
    std::size_t offset;
    double x;
  };

  [[nodiscard]] std::vector<Stop> caret_stops(const TextRenderer& renderer, const TextLine& line) const;

  std::vector<std::vector<Stop>> stops_;  // per line, in order
};

}  // namespace orvo::ui
