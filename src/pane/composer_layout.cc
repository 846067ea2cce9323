/*
 * Computes every rectangle of the composer sheet and places the sheet in the window. Builder fills
 * the sheet from the top down (title band, address rows, toolbar) and from the bottom up (footer
 * buttons, then the optional link prompt and chip row). The body gets whatever height is left
 * between the two. Fixed measures are constants times the text scale, while the widths in
 * ComposerShape are already measured text and are used as given. Regions are appended in drawing
 * order, and region_at relies on that order by searching from the back.
 */
#include "pane/composer_layout.h"

#include <algorithm>
#include <utility>

namespace mail::pane {
namespace {

using orvo::ui::Rect;
using Kind = ComposerRegionKind;

// Sizes used by place_sheet: only the preferred sizes grow with the scale; the least sizes, the
// margin and the top floor are used as they stand.
constexpr double preferred_width = 560;
constexpr double preferred_height = 460;
constexpr double least_width = 380;
constexpr double least_height = 340;
constexpr double window_margin = 16;
constexpr double least_top = 8;

// Inner measures of the sheet, each multiplied by the scale wherever it is used.
constexpr double padding = 16;
constexpr double glyph_size = 28;
constexpr double glyph_gap = 4;
constexpr double row_height = 34;
constexpr double label_width = 64;
constexpr double field_lift = 3;
constexpr double toolbar_height = 36;
constexpr double tool_size = 28;
constexpr double tool_gap = 2;
constexpr double group_gap = 8;
constexpr double button_height = 32;
constexpr double button_gap = 8;
constexpr double footer_height = 56;
constexpr double chip_height = 26;
constexpr double chip_inset = 10;
constexpr double band_gap = 8;

// The toolbar leaves a wider group_gap only after index 2, so the three text styles stand apart
// from the headings, lists, quote and link.
constexpr Kind formatting_tools[] = {Kind::Bold,         Kind::Italic,   Kind::Underline,
                                     Kind::Heading1,     Kind::Heading2, Kind::BulletList,
                                     Kind::NumberedList, Kind::Quote,    Kind::InsertLink};

// Lays out the sheet from the top down and from the bottom up, meeting at the body.
class Builder {
 public:
  Builder(const Rect& sheet, double scale, const ComposerShape& shape)
      : sheet_(sheet), s_(scale), shape_(shape), left_(sheet.x0 + padding * scale), right_(sheet.x1 - padding * scale) {
    layout_.sheet = sheet;
  }

  // At scale 1 on a sheet from y 0 to 460 with Cc hidden, the toolbar ends at 146 and the footer
  // starts at 404. The body then runs from 150 to 396. The max keeps the body from turning upside
  // down when the bands below reach into the top rows; it then collapses to zero height.
  ComposerLayout build() {
    title_band();
    const double top = field_rows();
    const double bottom = footer();
    const double above_prompt = shape_.link_prompt ? prompt_row(bottom) : bottom;
    const double above_chips = shape_.chip_widths.empty() ? above_prompt : chips(above_prompt);
    add(Kind::Body, {left_, top + glyph_gap * s_, right_, std::max(top + glyph_gap * s_, above_chips - band_gap * s_)});
    return std::move(layout_);
  }

 private:
  // Order of calls is drawing order, so later regions lie on top when region_at searches.
  void add(Kind kind, const Rect& rect) { layout_.regions.push_back({kind, rect}); }

  // The close glyph sits band_gap in from the right, with the dock toggle one glyph and gap to its
  // left; both are centred in the band, so at scale 1 they start 5 below the top (38 minus 28,
  // halved). The title text may run only up to band_gap before the dock toggle.
  void title_band() {
    const double band = composer_title_height * s_;
    add(Kind::TitleBar, {sheet_.x0, sheet_.y0, sheet_.x1, sheet_.y0 + band});
    const double glyph = glyph_size * s_;
    const double glyph_top = sheet_.y0 + (band - glyph) / 2;
    const Rect close{sheet_.x1 - band_gap * s_ - glyph, glyph_top, sheet_.x1 - band_gap * s_, glyph_top + glyph};
    const Rect dock = close.translated(-(glyph + glyph_gap * s_), 0);
    add(Kind::DockToggle, dock);
    add(Kind::Close, close);
    layout_.title = {left_, sheet_.y0, dock.x0 - band_gap * s_, sheet_.y0 + band};
  }

  // The address and subject rows, then the toolbar row; returns the toolbar's bottom.
  double field_rows() {
    layout_.label_x = left_;
    double y = sheet_.y0 + (composer_title_height + glyph_gap) * s_;
    const double field_x = left_ + label_width * s_;
    const double toggle_x = right_ - shape_.cc_bcc_width;
    // The To field stops band_gap short of the Cc/Bcc toggle, which is right-aligned at its
    // measured width and inset twice as much vertically, so it is shorter than the field.
    add(Kind::ToField, {field_x, y + field_lift * s_, toggle_x - band_gap * s_, y + (row_height - field_lift) * s_});
    add(Kind::CcBccToggle, {toggle_x, y + 2 * field_lift * s_, right_, y + (row_height - 2 * field_lift) * s_});
    y += row_height * s_;
    const auto row = [&](Kind kind) {
      add(kind, {field_x, y + field_lift * s_, right_, y + (row_height - field_lift) * s_});
      y += row_height * s_;
    };
    // With Cc and Bcc hidden their rows take no room and the body gains two rows; rect_of then
    // finds no region for them.
    if (shape_.show_cc_bcc) {
      row(Kind::CcField);
      row(Kind::BccField);
    }
    row(Kind::SubjectField);
    toolbar(y);
    return y + toolbar_height * s_;
  }

  void toolbar(double y) {
    const double tool = tool_size * s_;
    const double top = y + (toolbar_height * s_ - tool) / 2;
    // The format switch is always laid out, right-aligned; the formatting tools exist only in rich
    // mode, so in plain mode a press can never land on them.
    add(Kind::FormatSwitch, {right_ - shape_.format_width, top, right_, top + tool});
    if (!shape_.rich) return;
    double x = left_;
    for (std::size_t i = 0; i < std::size(formatting_tools); ++i) {
      add(formatting_tools[i], {x, top, x + tool, top + tool});
      // At scale 1 Bold starts at left_, Italic at +30 and Underline at +60, then Heading 1 at +96
      // after the wider gap.
      x += tool + (i == 2 ? group_gap : tool_gap) * s_;
    }
  }

  // The buttons along the bottom; returns the footer's top.
  double footer() {
    // The buttons are centred in the footer, (56 − 32) / 2 = 12 above the sheet's bottom at scale
    // 1. Send, Save and Discard run left to right at their measured widths and Attach is
    // right-aligned. The return value is the footer's top, not the buttons' top.
    const double bottom = sheet_.y1 - (footer_height - button_height) / 2 * s_;
    const double top = bottom - button_height * s_;
    double x = left_;
    for (const auto& [kind, width] :
         {std::pair{Kind::Send, shape_.send_width}, std::pair{Kind::SaveDraft, shape_.save_width},
          std::pair{Kind::Discard, shape_.discard_width}}) {
      add(kind, {x, top, x + width, bottom});
      x += width + button_gap * s_;
    }
    add(Kind::Attach, {right_ - shape_.attach_width, top, right_, bottom});
    return sheet_.y1 - footer_height * s_;
  }

  // The link prompt's label, field and buttons above `bottom`; returns its top.
  double prompt_row(double bottom) {
    // The row is laid out from the right: Cancel against the right edge, then Add, and the field
    // fills the room between the measured label and Add, with button_gap on each side.
    const double top = bottom - row_height * s_;
    const Rect line{left_, top + field_lift * s_, right_, bottom - field_lift * s_};
    layout_.prompt_label = orvo::ui::Point{left_, line.y0};
    const double cancel_x = right_ - shape_.prompt_cancel_width;
    const double add_x = cancel_x - button_gap * s_ - shape_.prompt_add_width;
    add(Kind::LinkField,
        {left_ + shape_.prompt_label_width + button_gap * s_, line.y0, add_x - button_gap * s_, line.y1});
    add(Kind::LinkAdd, {add_x, line.y0, add_x + shape_.prompt_add_width, line.y1});
    add(Kind::LinkCancel, {cancel_x, line.y0, right_, line.y1});
    return top;
  }

  // One row of attachment chips above `bottom`, each cut to the room left; returns its top.
  double chips(double bottom) {
    // Each chip is its text plus an inset on each side, cut to the width left. The row stops at
    // the first chip that would have no room beyond its insets. For example, with 15 left and an
    // inset of 10, the chip gets 15, which is at most 20, so it and every later attachment are
    // left out. The row's top is returned even when no chip fits.
    const double top = bottom - (chip_height + glyph_gap) * s_;
    double x = left_;
    for (const double width : shape_.chip_widths) {
      const double chip = std::min(width + 2 * chip_inset * s_, right_ - x);
      if (chip <= 2 * chip_inset * s_) break;
      layout_.chips.push_back({x, top, x + chip, top + chip_height * s_});
      x += chip + glyph_gap * s_;
    }
    return top;
  }

  Rect sheet_;
  double s_;
  const ComposerShape& shape_;
  double left_;
  double right_;
  ComposerLayout layout_;
};

}  // namespace

// Searching from the back makes the region drawn last win: a press on Close or DockToggle, which
// lie inside the title bar, gives those kinds rather than TitleBar.
std::optional<ComposerRegionKind> ComposerLayout::region_at(orvo::ui::Point point) const {
  const auto found = std::ranges::find_if(regions.rbegin(), regions.rend(),
                                          [&](const ComposerRegion& region) { return region.rect.contains(point); });
  if (found == regions.rend()) return std::nullopt;
  return found->kind;
}

// Builder adds each kind at most once, so the first match is the only one; kinds not laid out give
// nullopt.
std::optional<orvo::ui::Rect> ComposerLayout::rect_of(ComposerRegionKind kind) const {
  const auto found = std::ranges::find(regions, kind, &ComposerRegion::kind);
  if (found == regions.end()) return std::nullopt;
  return found->rect;
}

// Once `placed` is set the frame keeps its rectangle, so only a cleared flag places it again. The
// width is the scaled preferred width, cut to the window less both margins and raised back to
// least_width. For example, a window 500 wide at scale 1 gives min(560, 468) = 468. A docked sheet
// is right-aligned at the top margin with its height cut to the window; otherwise the sheet is
// centred, with its top kept at least least_top down.
void place_sheet(compose::SheetFrame& frame, orvo::ui::Size window, double scale) {
  if (frame.placed) return;
  const double width = std::max(std::min(preferred_width * scale, window.width - 2 * window_margin), least_width);
  double height = std::max(std::min(preferred_height * scale, window.height - 2 * window_margin), least_height);
  if (frame.docked) {
    const double top = window_margin;
    height = std::min(height, std::max(window.height - window_margin - top, 0.0));
    frame.rect = {window.width - window_margin - width, top, window.width - window_margin, top + height};
  } else {
    const double left = (window.width - width) / 2;
    const double top = std::max((window.height - height) / 2, least_top);
    frame.rect = {left, top, left + width, top + height};
  }
  frame.placed = true;
}

ComposerLayout layout_composer(const orvo::ui::Rect& sheet, double scale, const ComposerShape& shape) {
  // A fresh Builder each call, so no region survives from an earlier layout.
  return Builder(sheet, scale, shape).build();
}

}  // namespace mail::pane
