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

double width_of(const TextRenderer& renderer, const RichText& rich, std::size_t begin, std::size_t end) {
  return renderer.width(std::string_view(rich.text).substr(begin, end - begin), rich.style);
}

}  // namespace

MeasuredTextLayout::MeasuredTextLayout(const TextRenderer& renderer, RichText rich, double width)
    : RichTextLayout(std::move(rich)) {
  const double height = renderer.line_height(text().style);
  std::size_t begin = 0;
  std::size_t end = 0;
  for (const std::size_t point : break_points(text().text)) {
    if (end > begin && width_of(renderer, text(), begin, point) > width) {
      lines_.push_back({begin, end, {}});
      begin = end;
    }
    end = point;
  }
  lines_.push_back({begin, end, {}});
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const TextLine& line = lines_[i];
    stops_.push_back(caret_stops(renderer, line));
    lines_[i].box = {0, height * static_cast<double>(i), stops_.back().back().x, height * static_cast<double>(i + 1)};
  }
}

// Every code point's start on the line, and the line's end.
std::vector<MeasuredTextLayout::Stop> MeasuredTextLayout::caret_stops(const TextRenderer& renderer,
                                                                      const TextLine& line) const {
  std::vector<Stop> stops;
  for (std::size_t offset = line.begin; offset <= line.end; ++offset) {
    const bool starts_character = offset == text().text.size() || !text::is_continuation_byte(text().text[offset]);
    if (starts_character) stops.push_back({offset, width_of(renderer, text(), line.begin, offset)});
  }
  return stops;
}

double MeasuredTextLayout::x_of(std::size_t line, std::size_t offset) const {
  const std::vector<Stop>& stops = stops_[line];
  const auto after = std::ranges::upper_bound(stops, offset, {}, &Stop::offset);
  return after == stops.begin() ? stops.front().x : std::prev(after)->x;
}

std::size_t MeasuredTextLayout::offset_at_x(std::size_t line, double x) const {
  const std::vector<Stop>& stops = stops_[line];
  // A wrapped line's end is the next line's start, where the caret shows on the next
  // line: a press on this line stops before it.
  const bool wraps = line + 1 < lines_.size() && stops.size() > 1;
  const auto distance = [&](const Stop& stop) { return std::abs(stop.x - x); };
  return std::ranges::min_element(stops.begin(), wraps ? std::prev(stops.end()) : stops.end(), {}, distance)->offset;
}

}  // namespace orvo::ui
