/*
 * Draws a fading scroll thumb from one stored reveal time. Opacity, painting and the two
 * scheduling queries all compare the current instant with that time plus the rest and fade
 * periods. A caller reveals it on scroll and paints it each frame.
 */
#include "platform/ui/overlay_scrollbar.h"

#include <algorithm>

namespace orvo::ui {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds rest{1000};
constexpr milliseconds fade{250};
// This extra time after the fade ends keeps fading true, so a final frame paints at zero.
constexpr milliseconds last_frames{50};
constexpr double thumb_width = 6;
constexpr double edge_inset = 3;
constexpr double shortest_thumb = 28;
constexpr double thumb_alpha = 0.55;

}  // namespace

double OverlayScrollbar::opacity(Instant now) const {
  if (!revealed_at_) return 0;
  const Instant fade_from = *revealed_at_ + rest;
  if (now < fade_from) return 1;
  const double faded = std::chrono::duration<double>(now - fade_from) / std::chrono::duration<double>(fade);
  return std::max(0.0, 1 - faded);
}

void OverlayScrollbar::paint(Canvas& canvas, const Rect& track, const ScrollOffset& offset, const Theme& theme,
                             Instant now) const {
  const double visible = opacity(now);
  if (visible <= 0 || !offset.overflows()) return;
  const double width = thumb_width * theme.scale;
  const double inset = edge_inset * theme.scale;
  const double room = track.height() - 2 * inset;
  if (room <= 0) return;
  // Thumb length follows viewport over content, at least 28 and at most the room. For example,
  // room 200, viewport 300 and content 1200 give 50.
  const double length = std::min(room, std::max(shortest_thumb, room * offset.viewport() / offset.content()));
  const double top = track.y0 + inset + (room - length) * offset.offset() / offset.max_offset();
  const Rect thumb{track.x1 - inset - width, top, track.x1 - inset, top + length};
  canvas.fill_rounded_rect(thumb, width / 2, theme.colors.text_muted.with_alpha(thumb_alpha * visible));
}

std::optional<Instant> OverlayScrollbar::fade_start(Instant now) const {
  if (!revealed_at_ || now >= *revealed_at_ + rest) return std::nullopt;
  return *revealed_at_ + rest;
}

bool OverlayScrollbar::fading(Instant now) const {
  return revealed_at_ && now >= *revealed_at_ + rest && now < *revealed_at_ + rest + fade + last_frames;
}

}  // namespace orvo::ui
