#pragma once

#include "draw/wrap_cache.h"
#include "pane/pane_content.h"
#include "pane/reader_conversation.h"
#include "pane/reader_geometry.h"

namespace mail::pane {

// The conversation below the toolbar for large text: every message in full, oldest
// first, as sender, date and wrapped body, with nothing folded and no HTML region or
// attachment chips. `conversation` must not be empty. Content starts `shift` lower
// than unscrolled (negative when scrolled down) and is drawn only inside `band`;
// bodies are wrapped through `wraps`.
// Returns where the content ends, its bottom margin included.
double draw_large_layout(orvo::ui::Canvas& canvas, const PaneFrame& frame, const Conversation& conversation,
                         draw::WrapCache& wraps, double shift, const VisibleBand& band);

}  // namespace mail::pane
