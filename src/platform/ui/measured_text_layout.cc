#include "platform/ui/measured_text_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/text/utf8.h"

namespace orvo::ui {
namespace {

// The offsets just after each run of blanks, where a line may break, and the text's end.
std::vector<std::size_t> break_points(std::string_view text) {
  std::vector<std::size_t> points;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ' && (i + 1 == text.size() || text[i + 1] != ' ')) points.push_back(i + 1);
  }
  if (points.empty() || points.back() != text.size()) points.push_back(text.size());
  return points;
}

}  // namespace

MeasuredTextLayout::MeasuredTextLayout(const TextRenderer& renderer, RichText rich, double width)
    : RichTextLayout(std::move(rich)), renderer_(renderer) {
  const double height = renderer_.line_height(text().style);
  std::size_t begin = 0;
  std::size_t end = 0;
  for (const std::size_t point : break_points(text().text)) {
    if (end > begin && width_of(begin, point) > width) {
      lines_.push_back({begin, end, {}});
      begin = end;
    }
    end = point;
  }
  lines_.push_back({begin, end, {}});
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    lines_[i].box = {0, height * static_cast<double>(i), width_of(lines_[i].begin, lines_[i].end),
                     height * static_cast<double>(i + 1)};
  }
}

double MeasuredTextLayout::width_of(std::size_t begin, std::size_t end) const {
  return renderer_.width(std::string_view(text().text).substr(begin, end - begin), text().style);
}

double MeasuredTextLayout::x_of(std::size_t line, std::size_t offset) const {
  return width_of(lines_[line].begin, std::clamp(offset, lines_[line].begin, lines_[line].end));
}

std::size_t MeasuredTextLayout::offset_at_x(std::size_t line, double x) const {
  const TextLine& box = lines_[line];
  const bool last = line + 1 == lines_.size();
  // A wrapped line's end is the next line's start: the caret stays on this line.
  const std::size_t end = last ? box.end : std::max(box.begin, box.end - 1);
  std::vector<std::size_t> candidates;
  for (std::size_t offset = box.begin; offset <= end; ++offset) {
    if (offset == text().text.size() || !text::is_continuation_byte(text().text[offset])) candidates.push_back(offset);
  }
  const auto distance = [&](std::size_t offset) { return std::abs(x_of(line, offset) - x); };
  return *std::ranges::min_element(candidates, {}, distance);
}

}  // namespace orvo::ui
