#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "pane/pane_hit.h"

namespace mail::app {

// The shell's own controls, which stand outside the panes.
enum class ShellControl : std::uint8_t { SidebarToggle = 0, Back = 1 };

// A pane's control, known by what it does rather than where it lies, so that the
// focus stays on it while the layout moves it.
struct RegionControl {
  pane::PaneHitKind kind = pane::PaneHitKind::Compose;
  pane::PanePayload payload;
  friend bool operator==(const RegionControl&, const RegionControl&) = default;
};

using FocusControl = std::variant<ShellControl, RegionControl>;

// A control that Tab can reach, where it lies now.
struct FocusStop {
  FocusControl control;
  orvo::ui::Rect rect;
};

// Tab stops at every control but the list's rows and their stars, which Up and
// Down browse.
bool takes_keyboard_focus(pane::PaneHitKind kind);

// Top to bottom by lines, left to right within a line. Stops whose rectangles
// overlap vertically share a line, so a header's controls of different heights
// still read left to right.
std::vector<FocusStop> in_reading_order(std::vector<FocusStop> stops);

// Which control has the keyboard focus. Nothing has it until Tab is first pressed.
class KeyboardFocus {
 public:
  // Moves to the stop after the focused one (before it, `backwards`), wrapping at
  // the ends; from nothing, or from a control no longer shown, to the first (last).
  void advance(const std::vector<FocusStop>& stops, bool backwards);
  void focus(FocusControl control) { focused_ = std::move(control); }
  void clear() { focused_.reset(); }

  [[nodiscard]] bool on(const FocusControl& control) const { return focused_ == control; }
  // The focused control among `stops`; none while it is not shown.
  [[nodiscard]] const FocusStop* find(const std::vector<FocusStop>& stops) const;

 private:
  std::optional<FocusControl> focused_;
};

}  // namespace mail::app
