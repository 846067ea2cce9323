/*
 * Computes every rectangle of the sidebar from the pane frame and a scroll offset, top down: the
 * shell's control square, the scrolling viewport below it, Compose, one group per account and Add
 * account. Every designed height is multiplied by sidebar_growth. Everything from Compose down is
 * shifted up by the offset, while the control square and viewport stay put. add_sidebar_regions
 * then turns a finished layout into hit regions clipped to the viewport.
 */
#include "pane/sidebar_layout.h"

#include <algorithm>

namespace mail::pane {
namespace {

using orvo::ui::Rect;

constexpr double control_inset = 12;
constexpr double control_side = 36;
constexpr double compose_gap = 8;
constexpr double compose_height = 40;
constexpr double first_account_offset = 54;  // from the top of Compose
constexpr double group_gap = 16;
constexpr double account_height = 44;
constexpr double account_row_inset = 8;
constexpr double toggle_width = 28;
constexpr double settings_side = 30;
constexpr double settings_right_inset = 6;
constexpr double folder_gap = 6;
constexpr double folder_height = 36;
constexpr double folder_left_inset = 14;
constexpr double folder_right_inset = 10;
constexpr double add_account_height = 38;
constexpr double column_end_margin = 12;  // below Add account when scrolled to the end

// The shell's own square when it reports one; else where the shell would put it.
Rect control_square(const PaneFrame& frame) {
  if (frame.state.layout.shell_control_rect) return *frame.state.layout.shell_control_rect;
  const double x0 = frame.rect.x0 + control_inset;
  const double y0 = frame.rect.y0 + control_inset;
  return {x0, y0, x0 + control_side, y0 + control_side};
}

// Lays out one account group from `top`; returns the bottom of its last row.
double place_group(const PaneFrame& frame, std::size_t account, double top, SidebarAccountGroup& group) {
  const Rect& pane = frame.rect;
  const double growth = sidebar_growth(frame);
  group.account = account;
  // The row is inset 8 on each side and, at scale 1.5, is 66 high; the toggle then covers its left
  // 28 at full height.
  group.row = {pane.x0 + account_row_inset, top, pane.x1 - account_row_inset, top + account_height * growth};
  group.toggle = {group.row.x0, group.row.y0, group.row.x0 + toggle_width, group.row.y1};
  const double settings_right = group.row.x1 - settings_right_inset;
  const double middle = group.row.center().y;
  // The 30-wide settings square is centred on the row's middle, 6 inside its right edge, whatever
  // the growth.
  group.settings = {settings_right - settings_side, middle - settings_side / 2, settings_right,
                    middle + settings_side / 2};
  double bottom = group.row.y1;
  // A collapsed account adds no folder rows, so its group ends at the row and its folders vector
  // stays empty.
  if (frame.state.accounts[account].collapsed) return bottom;
  bottom += folder_gap * growth;
  const double height = folder_height * growth;
  // Folder rows follow one another with no gap between them; a single folder gap separates the
  // first of them from the account row.
  for (const message::FolderKind folder : message::folder_display_order) {
    group.folders.push_back(
        {folder, {pane.x0 + folder_left_inset, bottom, pane.x1 - folder_right_inset, bottom + height}});
    bottom += height;
  }
  return bottom;
}

}  // namespace

// Scales below 1 give 1, so nothing shrinks; scale 1.5 gives 1.5.
double sidebar_growth(const PaneFrame& frame) { return std::max(frame.scale, 1.0); }

// Compose stays below the sidebar's title, which beside the control square grows
// with the text.
SidebarLayout layout_sidebar(const PaneFrame& frame, double offset) {
  const Rect& pane = frame.rect;
  const double growth = sidebar_growth(frame);
  SidebarLayout layout;
  layout.control = control_square(frame);
  // With the fallback square at pane top 0 and growth 1.5, the title band ends at 72 while the
  // square ends at 48, so the column starts at 72.
  const double title_band_bottom = pane.y0 + (control_inset + control_side) * growth;
  const double column_top = std::max(layout.control.y1, title_band_bottom);
  // The viewport starts half a Compose gap above unscrolled Compose (78 in that example) and is
  // capped at the pane bottom so a very short pane never gets an inverted rectangle.
  layout.viewport = {pane.x0, std::min(column_top + compose_gap * growth / 2, pane.y1), pane.x1, pane.y1};
  const double compose_top = column_top + compose_gap * growth - offset;
  layout.compose = {pane.x0 + control_inset, compose_top, pane.x1 - control_inset,
                    compose_top + compose_height * growth};
  double top = compose_top + first_account_offset * growth;
  for (std::size_t account = 0; account < frame.state.accounts.size(); ++account) {
    top = place_group(frame, account, top, layout.accounts.emplace_back()) + group_gap * growth;
  }
  layout.add_account = {pane.x0 + account_row_inset, top, pane.x1 - account_row_inset,
                        top + add_account_height * growth};
  // Adding the offset back undoes the shift, so the content height is the same at any offset; the
  // end margin is not scaled.
  layout.content_height = layout.add_account.y1 + column_end_margin + offset - layout.viewport.y0;
  return layout;
}

void add_sidebar_regions(const SidebarLayout& layout, std::vector<PaneHit>& hits) {
  auto add = [&](PaneHit hit) { add_clipped_region(hits, std::move(hit), layout.viewport); };
  add({layout.compose, PaneHitKind::Compose, {}});
  for (const SidebarAccountGroup& group : layout.accounts) {
    // Added before the toggle and the settings square, which overlap it, so those two win a hit
    // test there.
    add({group.row, PaneHitKind::OpenAccount, group.account});
    add({group.toggle, PaneHitKind::ToggleAccount, group.account});
    add({group.settings, PaneHitKind::AccountSettings, group.account});
    for (const SidebarFolderRow& row : group.folders) {
      add({row.rect, PaneHitKind::OpenFolder, FolderTarget{group.account, row.folder}});
    }
  }
  add({layout.add_account, PaneHitKind::AddAccount, {}});
}

}  // namespace mail::pane
