#pragma once

#include <optional>
#include <vector>

#include "compose/composer.h"
#include "pane/composer_region.h"
#include "platform/ui/geometry.h"

namespace mail::pane {

// Height of the title band, which moves the sheet and is never a resize edge.
inline constexpr double composer_title_height = 38;

// What decides the inside of the sheet besides its rectangle.
struct ComposerShape {
  bool show_cc_bcc = false;
  bool rich = false;
  bool link_prompt = false;
  std::vector<double> chip_widths;  // each attachment chip's text, measured
  double cc_bcc_width = 0;          // the measured texts of the sized buttons
  double attach_width = 0;
  double send_width = 0;
  double save_width = 0;
  double discard_width = 0;
  double format_width = 0;
  double prompt_label_width = 0;
  double prompt_add_width = 0;
  double prompt_cancel_width = 0;
};

// Where everything of the composer lies in the window. The regions come in drawing
// order; where two overlap the later one is on top.
struct ComposerLayout {
  orvo::ui::Rect sheet;
  orvo::ui::Rect title;  // where the title text may run
  double label_x = 0;    // the field labels' left edge
  std::vector<ComposerRegion> regions;
  std::vector<orvo::ui::Rect> chips;
  std::optional<orvo::ui::Point> prompt_label;

  [[nodiscard]] std::optional<ComposerRegionKind> region_at(orvo::ui::Point point) const;
  [[nodiscard]] std::optional<orvo::ui::Rect> rect_of(ComposerRegionKind kind) const;
};

// Places an unplaced sheet for `window`: centred, or at the top-right corner when
// docked, sized by the text scale within the window.
void place_sheet(compose::SheetFrame& frame, orvo::ui::Size window, double scale);

// `scale` is the text scale, clamped; every measure grows with it.
ComposerLayout layout_composer(const orvo::ui::Rect& sheet, double scale, const ComposerShape& shape);

}  // namespace mail::pane
