#pragma once

#include <optional>

#include "platform/ui/canvas.h"
#include "platform/ui/scroll_offset.h"
#include "platform/ui/theme.h"
#include "platform/ui/widget.h"

namespace orvo::ui {

// A thin bar over the right edge of a scrolled area: it appears when the area
// scrolls, rests for a second and fades. It takes no room, so a view that has not
// scrolled looks exactly as it would without one.
class OverlayScrollbar {
 public:
  void reveal(Instant now) { revealed_at_ = now; }
  // 1 while resting, falling to 0 as it fades.
  [[nodiscard]] double opacity(Instant now) const;

  // The thumb for `offset` along the right edge of `track`; nothing once faded or
  // while the content fits.
  void paint(Canvas& canvas, const Rect& track, const ScrollOffset& offset, const Theme& theme, Instant now) const;
  // Whether the bar rests and when it starts to fade.
  [[nodiscard]] std::optional<Instant> fade_start(Instant now) const;
  // True while every frame changes it, and for a few frames after, so the last frame
  // drawn shows it gone.
  [[nodiscard]] bool fading(Instant now) const;

 private:
  std::optional<Instant> revealed_at_;
};

}  // namespace orvo::ui
