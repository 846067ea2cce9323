#pragma once

#include <vector>

#include "draw/wrap_cache.h"
#include "pane/attachment_chips.h"
#include "pane/pane_content.h"
#include "pane/reader_conversation.h"
#include "pane/reader_geometry.h"
#include "pane/reader_html_view.h"

namespace mail::pane {

// The conversation below the toolbar at normal text sizes: subject and summary, the
// older messages folded to a header and a snippet, the newest in full with its HTML
// region or text body and its attachments. `conversation` must not be empty.
// Content starts `shift` lower than unscrolled (negative when scrolled down) and is
// drawn only inside `band`; the text body is wrapped through `wraps`.
struct StandardLayout {
  std::vector<AttachmentChip> chips;  // every chip laid out, seen or not
  double bottom = 0;                  // where the content ends, its bottom margin included
};

StandardLayout draw_standard_layout(orvo::ui::Canvas& canvas, const PaneFrame& frame, const Conversation& conversation,
                                    ReaderHtmlView& html, draw::WrapCache& wraps, double shift,
                                    const VisibleBand& band);

}  // namespace mail::pane
