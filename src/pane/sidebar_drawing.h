#pragma once

#include <optional>
#include <string>

#include "pane/sidebar_layout.h"

namespace mail::pane {

void draw_sidebar(orvo::ui::Canvas& canvas, const PaneFrame& frame, const SidebarLayout& layout);

// The account's whole label and address where the row has to cut either of them.
std::optional<std::string> account_tooltip(const PaneFrame& frame, const state::AccountEntry& account);

}  // namespace mail::pane
