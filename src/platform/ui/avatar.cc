/*
 * Draws a round avatar with up to two initials taken from a label. initials splits the part before
 * any '@' at spaces, tabs, dots, underscores and hyphens and keeps one character per word. paint
 * fills the circle and centres the letters in it.
 */
#include "platform/ui/avatar.h"

#include "platform/text/ascii.h"
#include "platform/text/utf8.h"

namespace orvo::ui {
namespace {

// The first character of `word`, upper-cased when it is ASCII.
std::string first_character(std::string_view word) {
  // Takes the whole first code point. A malformed lead byte yields just that one byte.
  std::string character(word.substr(0, text::decode_code_point(word).length));
  if (character.size() == 1) character[0] = text::ascii_upper(character[0]);
  return character;
}

}  // namespace

std::string Avatar::initials(std::string_view label) {
  // Example: "blue.river@example" becomes "blue.river", then "BR". With no '@', find returns npos
  // and the whole label is kept.
  label = label.substr(0, label.find('@'));
  std::string result;
  std::size_t words = 0;
  std::size_t position = 0;
  while (words < 2) {
    position = label.find_first_not_of(" \t._-", position);
    if (position == std::string_view::npos) break;
    result += first_character(label.substr(position));
    ++words;
    position = label.find_first_of(" \t._-", position);
    if (position == std::string_view::npos) break;
  }
  // "?" covers an empty label, a label made only of separators, and one starting with '@'.
  return result.empty() ? "?" : result;
}

void Avatar::paint(Canvas& canvas, Point center, double radius, std::string_view label, Color background,
                   Color text) {
  canvas.fill_circle(center, radius, background);
  const std::string letters = initials(label);
  // Example: radius 20 gives size 16. With a renderer scale of 1.25 the size passed becomes 12.8.
  // A scale that is zero or negative is treated as 1.
  const TextStyle style{radius * 0.8, FontWeight::Semibold};
  const TextRenderer& renderer = canvas.text();
  // Initials follow the avatar's size, not the text scale.
  const double scale = renderer.scale() > 0 ? renderer.scale() : 1;
  const TextStyle unscaled{style.size / scale, style.weight};
  const double width = renderer.width(letters, unscaled);
  const double height = renderer.line_height(unscaled);
  // Width and height are measured at the same unscaled style, and half of each is subtracted from
  // the centre.
  canvas.draw_text(letters, {center.x - width / 2, center.y - height / 2}, unscaled, text);
}

}  // namespace orvo::ui
