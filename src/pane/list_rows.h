#pragma once

#include <vector>

#include "pane/list_metrics.h"
#include "pane/pane_content.h"
#include "platform/ui/scroll_offset.h"

namespace mail::pane {

// One conversation as it lies on screen.
struct ListRow {
  state::ListItem item;
  orvo::ui::Rect rect;
  orvo::ui::Rect star;
};

// Where the first row starts: below the header and, in bulk selection, the bulk bar.
double list_rows_top(const PaneFrame& frame, const ListMetrics& metrics);

// The band under the header (and the bulk bar) through which the rows scroll.
orvo::ui::Rect list_rows_viewport(const PaneFrame& frame, const ListMetrics& metrics);

// Rows `range` of the list, every row one row height, the list's first row with its
// top edge at `first_top`. Only the rows asked for are laid out, so a frame costs
// the same however long the list is.
std::vector<ListRow> layout_list_rows(const PaneFrame& frame, const ListMetrics& metrics, double first_top,
                                      orvo::ui::IndexRange range);

// Each row, then its star on top of it, cut to `viewport` so that nothing outside it
// can be clicked.
void add_row_regions(const std::vector<ListRow>& rows, const orvo::ui::Rect& viewport, std::vector<PaneHit>& hits);

}  // namespace mail::pane
