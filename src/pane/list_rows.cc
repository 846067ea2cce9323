/*
 * Lays out list rows and registers their click regions. list_rows_top puts row space below the
 * header and, in bulk mode, below the bulk bar. layout_list_rows builds rectangles only for the
 * requested index range. add_row_regions cuts each row and its star to the viewport.
 */
#include "pane/list_rows.h"

#include <algorithm>

#include "pane/bulk_bar.h"

namespace mail::pane {
namespace {

constexpr double star_side = 24;
constexpr double star_left = 42;  // from the pane's right edge
constexpr double star_right = 18;

}  // namespace

double list_rows_top(const PaneFrame& frame, const ListMetrics& metrics) {
  return frame.rect.y0 + metrics.header_height + (frame.state.bulk_mode ? bulk_bar_height(frame) : 0);
}

orvo::ui::Rect list_rows_viewport(const PaneFrame& frame, const ListMetrics& metrics) {
  // The top is clamped to the pane bottom, so a short pane gives an empty band rather than an
  // inverted one.
  return {frame.rect.x0, std::min(list_rows_top(frame, metrics), frame.rect.y1), frame.rect.x1, frame.rect.y1};
}

std::vector<ListRow> layout_list_rows(const PaneFrame& frame, const ListMetrics& metrics, double first_top,
                                      orvo::ui::IndexRange range) {
  const orvo::ui::Rect& pane = frame.rect;
  const std::vector<state::ListItem>& items = frame.state.visible_list();
  std::vector<ListRow> rows;
  rows.reserve(range.end - range.first);
  // Indices past the end of the visible list are skipped, even when the range reaches further.
  for (std::size_t index = range.first; index < range.end && index < items.size(); ++index) {
    // `first_top` is the top of row 0, not of `range.first`. For example, with rows 64 high and
    // first_top 100, row 3 starts at 292.
    const double top = first_top + static_cast<double>(index) * metrics.row_height;
    const double star_middle = top + metrics.star_middle;
    rows.push_back(
        {items[index],
         {pane.x0, top, pane.x1, top + metrics.row_height},
         {pane.x1 - star_left, star_middle - star_side / 2, pane.x1 - star_right, star_middle + star_side / 2}});
  }
  return rows;
}

void add_row_regions(const std::vector<ListRow>& rows, const orvo::ui::Rect& viewport, std::vector<PaneHit>& hits) {
  for (const ListRow& row : rows) {
    add_clipped_region(hits, {row.rect, PaneHitKind::OpenMessage, row.item.representative}, viewport);
    // The star region is added after the row, so it lies on top of the row's open-message region.
    add_clipped_region(hits, {row.star, PaneHitKind::ToggleStar, row.item.representative}, viewport);
  }
}

}  // namespace mail::pane
