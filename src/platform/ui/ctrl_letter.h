#pragma once

#include <optional>

#include "platform/text/ascii.h"
#include "platform/ui/event.h"

namespace orvo::ui {

// The letter of a Ctrl shortcut, lower-cased: Ctrl alone (Shift allowed) and one
// typed letter.
inline std::optional<char> ctrl_letter(const KeyPress& key) {
  const Modifiers& held = key.modifiers;
  if (!held.ctrl || held.alt || held.meta || key.key != Key::Character || key.text.size() != 1) return std::nullopt;
  return text::ascii_lower(key.text.front());
}

}  // namespace orvo::ui
