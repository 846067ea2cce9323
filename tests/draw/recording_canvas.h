/*
 * A Canvas for tests that records fills, outlines, shadows, text, icons and clip rectangles into
 * public vectors in call order. It does nothing for circles, hairlines, images, save, restore,
 * translate and opacity. Text measuring and elision go to the TextRenderer passed in, which the
 * canvas keeps by reference, so that renderer must outlive it. Tests compare the vectors with
 * expected DrawnText, DrawnShape and DrawnIcon values through their defaulted equality.
 */
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/canvas.h"

namespace mail::draw {

struct DrawnText {
  std::string text;
  orvo::ui::Point origin;
  orvo::ui::TextStyle style;
  orvo::ui::Color color;
  friend bool operator==(const DrawnText&, const DrawnText&) = default;
  // gtest uses PrintTo to show a value in a failed expectation; it prints text, origin and size
  // only, though equality also compares colour and the rest of the style.
  friend void PrintTo(const DrawnText& drawn, std::ostream* out) {
    *out << '"' << drawn.text << "\" at (" << drawn.origin.x << ", " << drawn.origin.y << ") size " << drawn.style.size;
  }
};

struct DrawnShape {
  orvo::ui::Rect rect;
  // A radius of 0 marks a shape drawn by fill_rect.
  double radius = 0;
  orvo::ui::Color color;
  friend bool operator==(const DrawnShape&, const DrawnShape&) = default;
};

struct DrawnIcon {
  orvo::ui::Icon icon;
  orvo::ui::Rect rect;
  orvo::ui::Color color;
  friend bool operator==(const DrawnIcon&, const DrawnIcon&) = default;
};

// Keeps what was drawn on it, in order, for a test to compare with what it expects.
class RecordingCanvas : public orvo::ui::Canvas {
 public:
  explicit RecordingCanvas(const orvo::ui::TextRenderer& text) : text_(text) {}

  [[nodiscard]] const orvo::ui::TextRenderer& text() const override { return text_; }

  // Plain and rounded fills go to the same `cards` list and are told apart only by radius.
  void fill_rect(const orvo::ui::Rect& rect, orvo::ui::Color color) override { cards.push_back({rect, 0, color}); }
  void fill_rounded_rect(const orvo::ui::Rect& rect, double radius, orvo::ui::Color color) override {
    cards.push_back({rect, radius, color});
  }
  // The stroke width is dropped, so tests cannot check it.
  void stroke_rounded_rect(const orvo::ui::Rect& rect, double radius, orvo::ui::Color color, double) override {
    outlines.push_back({rect, radius, color});
  }
  void fill_circle(orvo::ui::Point, double, orvo::ui::Color) override {}
  void hairline(orvo::ui::Point, orvo::ui::Point, orvo::ui::Color) override {}
  // The shadow's blur is dropped; only rect, radius and colour are kept.
  void shadow(const orvo::ui::Rect& rect, double radius, double, orvo::ui::Color color) override {
    shadows.push_back({rect, radius, color});
  }
  // Keeps the text as it would read: cut to `max_width` as the renderer cuts it.
  double draw_text(std::string_view text, orvo::ui::Point origin, const orvo::ui::TextStyle& style,
                   orvo::ui::Color color, std::optional<double> max_width) override {
    std::string shown = max_width ? text_.elide(text, style, *max_width) : std::string(text);
    // The width returned is that of the elided text, as it was drawn.
    const double width = text_.width(shown, style);
    texts.push_back({std::move(shown), origin, style, color});
    return width;
  }
  void icon(orvo::ui::Icon icon, const orvo::ui::Rect& rect, orvo::ui::Color color) override {
    icons.push_back({icon, rect, color});
  }
  void image(const orvo::ui::ImageStore&, orvo::ui::ImageId, const orvo::ui::Rect&, double) override {}
  void save() override {}
  void restore() override {}
  void clip(const orvo::ui::Rect& rect) override { clips.push_back(rect); }
  void translate(double, double) override {}
  void set_opacity(double) override {}

  std::vector<DrawnShape> cards;
  std::vector<DrawnShape> outlines;
  std::vector<DrawnShape> shadows;
  std::vector<DrawnText> texts;
  std::vector<DrawnIcon> icons;
  std::vector<orvo::ui::Rect> clips;

 private:
  const orvo::ui::TextRenderer& text_;
};

}  // namespace mail::draw
