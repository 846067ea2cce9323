#pragma once

#include <string_view>

#include "draw/wrap_cache.h"
#include "pane/reader_geometry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/theme.h"

namespace mail::pane {

// A text body line by line from `top`, each line wrapped to the column through `wraps`
// and quoted lines (those starting with ">") in the quote colour; only rows inside
// `band` are drawn. A body too long to lay out is shown in part, with a note below
// saying so. Returns where the body ends.
double draw_message_body(orvo::ui::Canvas& canvas, const orvo::ui::Theme& theme, std::string_view body,
                         const ReaderColumn& column, double top, const VisibleBand& band, draw::WrapCache& wraps);

}  // namespace mail::pane
