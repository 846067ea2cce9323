#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/color.h"
#include "platform/ui/text_style.h"

namespace orvo::ui {

// A stretch of a paragraph drawn apart from the rest: UTF-8 byte offsets [begin, end).
struct TextSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  std::optional<Color> color;  // the color the text is drawn in otherwise
};

// One paragraph of styled text: its UTF-8 text in a base style, and spans over it.
struct RichText {
  std::string text;
  TextStyle style;
  std::vector<TextSpan> spans;
};

}  // namespace orvo::ui
