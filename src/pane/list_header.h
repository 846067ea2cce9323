#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pane/list_metrics.h"
#include "pane/pane_content.h"

namespace mail::pane {

// The controls along the top of the list.
struct ListHeaderLayout {
  orvo::ui::Rect toggle;
  orvo::ui::Rect refresh;
  std::optional<orvo::ui::Rect> search;  // not while bulk selection is on
  std::string title;
  std::string count;
  double title_left = 0;
  double title_right = 0;  // where the title is cut
  bool title_cut = false;  // too long for its room even with the search field at its narrowest
};

// What the list shows: "Search results" during a search, else the current folder.
std::string shown_list_name(const state::MailState& state);

// The search field gives way to the title and its count, down to its narrowest.
ListHeaderLayout layout_list_header(const PaneFrame& frame, const ListMetrics& metrics);

// The whole title where the header had to cut it.
std::optional<std::string> header_tooltip(const ListHeaderLayout& header, orvo::ui::Point point);

// The parts of the search field: the clear control at its right end and the text
// input between the search icon, which grows with the text scale, and that control.
orvo::ui::Rect search_clear_rect(const orvo::ui::Rect& search);
orvo::ui::Rect search_input_rect(const orvo::ui::Rect& search, double scale);

void add_header_regions(const ListHeaderLayout& header, const state::MailState& state, std::vector<PaneHit>& hits);

// Everything of the header but the search field, which draws itself.
void draw_list_header(orvo::ui::Canvas& canvas, const PaneFrame& frame, const ListHeaderLayout& header);

}  // namespace mail::pane
