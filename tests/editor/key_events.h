/*
 * Builds the KeyPress values that editor tests feed to apply_key: typed text, a named key bare or
 * with shift, and a control chord whose letter goes in the text, with shift optional.
 */
#pragma once

#include <string>

#include "platform/ui/event.h"

namespace mail::editor::testing {

inline orvo::ui::KeyPress type(std::string text) { return {.text = std::move(text)}; }
inline orvo::ui::KeyPress press(orvo::ui::Key key) { return {.key = key}; }
inline orvo::ui::KeyPress shift(orvo::ui::Key key) { return {.key = key, .modifiers = {.shift = true}}; }
inline orvo::ui::KeyPress ctrl(std::string letter, bool with_shift = false) {
  return {.text = std::move(letter), .modifiers = {.shift = with_shift, .ctrl = true}};
}

}  // namespace mail::editor::testing
