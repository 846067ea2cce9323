#pragma once

#include "platform/ui/canvas.h"
#include "platform/ui/theme.h"

namespace orvo::ui {

// The outline that marks the control with the keyboard focus, drawn just outside
// the control so that it never hides the control's own face.
void paint_focus_ring(Canvas& canvas, const Rect& control, const Theme& theme);

}  // namespace orvo::ui
