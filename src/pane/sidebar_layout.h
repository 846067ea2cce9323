#pragma once

#include <cstddef>
#include <vector>

#include "message/folder_kind.h"
#include "pane/pane_content.h"

namespace mail::pane {

struct SidebarFolderRow {
  message::FolderKind folder = message::FolderKind::Inbox;
  orvo::ui::Rect rect;
};

// An account's row with its two controls and, unless it is collapsed, its folders.
struct SidebarAccountGroup {
  std::size_t account = 0;
  orvo::ui::Rect row;
  orvo::ui::Rect toggle;
  orvo::ui::Rect settings;
  std::vector<SidebarFolderRow> folders;
};

// Where everything of the sidebar lies, from the top down. Below the shell's toggle
// square the column scrolls: everything from Compose down lies `offset` higher than
// it would unscrolled, and only what is inside the viewport can be seen.
struct SidebarLayout {
  orvo::ui::Rect control;  // the shell's toggle square, which everything else sits below
  orvo::ui::Rect viewport;
  double content_height = 0;  // of the scrolling column, whatever the offset
  orvo::ui::Rect compose;
  std::vector<SidebarAccountGroup> accounts;
  orvo::ui::Rect add_account;
};

// How much the sidebar's heights grow with the text scale: lines at scale s need
// s times the room they have at scale 1. Below 1 the designed sizes stay.
double sidebar_growth(const PaneFrame& frame);

SidebarLayout layout_sidebar(const PaneFrame& frame, double offset);

// The layout's regions, in hit-testing order (later ones on top), cut to the viewport.
void add_sidebar_regions(const SidebarLayout& layout, std::vector<PaneHit>& hits);

}  // namespace mail::pane
