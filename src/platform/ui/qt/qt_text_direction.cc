/*
 * Asks Qt whether the text's first strongly directional character is right-to-left; empty text
 * counts as left-to-right.
 */
#include "platform/ui/qt/qt_text_renderer.h"
#include "platform/ui/text_direction.h"

namespace orvo::ui {

TextDirection paragraph_direction(std::string_view text) {
  return qt::to_qstring(text).isRightToLeft() ? TextDirection::RightToLeft : TextDirection::LeftToRight;
}

}  // namespace orvo::ui
