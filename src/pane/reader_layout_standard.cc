/*
 * Lays out the reader's conversation at normal text sizes from top to bottom, with each step
 * returning the y where the next one begins. The heading comes from the newest message, then older
 * messages fold to a header and a snippet. The newest message is drawn last, either as an HTML
 * region that fills the pane to its foot or as a wrapped text body followed by attachment chips.
 * Every y is moved by shift, so scrolling moves the content without changing its sizes. The result
 * reports the chips laid out and where the content ends, which the pane turns into its scroll
 * height.
 */
#include "pane/reader_layout_standard.h"

#include "message/subject.h"
#include "pane/message_body.h"
#include "pane/message_header.h"
#include "pane/preview_badge.h"
#include "pane/row_text.h"

namespace mail::pane {
namespace {

using orvo::ui::Canvas;
using orvo::ui::FontWeight;
using orvo::ui::TextStyle;

constexpr double subject_top = 64;
constexpr double subject_to_summary = 30;
constexpr double summary_to_badge = 26;
constexpr double badge_advance = 28;
constexpr double separator_to_messages = 16;
constexpr double header_to_content = 8;
constexpr double snippet_advance = 18 + 14;
constexpr double bottom_margin = 40;  // the HTML room rule's limit, and the space below a text body
// Space left under the HTML region, measured up from the pane's foot.
constexpr double html_bottom_margin = 46;
// The least room the HTML region may have; with less, the newest message falls back to its text
// body.
constexpr double least_html_room = 48;
constexpr double body_to_attachments = 8;
const TextStyle subject_style{20, FontWeight::Bold};
const TextStyle summary_style{12};
const TextStyle snippet_style{12};

// Preview counts only for the message being previewed, so the badge never appears on another
// conversation.
bool previewing(const state::MailState& state, const message::MessageRecord& message) {
  return state.preview && state.previewed == message.id;
}

// Subject, summary, the preview badge when it applies and the separator. Returns
// where the first message starts.
double draw_heading(Canvas& canvas, const PaneFrame& frame, const Conversation& conversation,
                    const ReaderColumn& column, double shift) {
  const orvo::ui::Colors& colors = frame.theme.colors;
  // The subject and the badge come from the newest message, which is the last of the conversation.
  const message::MessageRecord& newest = *conversation.back();
  double top = frame.rect.y0 + subject_top + shift;
  canvas.draw_text(message::base_subject(newest.subject), {column.left, top}, subject_style, colors.text,
                   column.width());
  top += subject_to_summary;
  canvas.draw_text(conversation_summary(conversation.size(), frame.state.current_folder), {column.left, top},
                   summary_style, colors.text_muted, column.width());
  top += summary_to_badge;
  // The badge takes its own row only when it is shown, and then pushes the separator down by
  // badge_advance.
  if (previewing(frame.state, newest)) {
    draw_preview_badge(canvas, frame.theme, newest, {column.left, top});
    top += badge_advance;
  }
  canvas.hairline({column.left, top}, {column.right, top}, colors.border);
  return top + separator_to_messages;
}

double draw_folded_message(Canvas& canvas, const orvo::ui::Theme& theme, const message::MessageRecord& message,
                           const ReaderColumn& column, double top) {
  // The snippet sits header_to_content below wherever the header ends.
  const double snippet_top = draw_message_header(canvas, theme, message, column, top) + header_to_content;
  canvas.draw_text(snippet_text(message), {column.left, snippet_top}, snippet_style, theme.colors.text_muted,
                   column.width());
  return snippet_top + snippet_advance;
}

// The HTML region fills the pane down to its foot, so the conversation then ends
// there and does not scroll; the web view scrolls its own document. Whether the
// region has room is judged unscrolled, so scrolling never swaps it for the text.
StandardLayout draw_newest_message(Canvas& canvas, const PaneFrame& frame, const message::MessageRecord& message,
                                   const ReaderColumn& column, double top, ReaderHtmlView& html,
                                   draw::WrapCache& wraps, double shift, const VisibleBand& band) {
  const double bottom_limit = frame.rect.y1 - bottom_margin;
  const double header_end = draw_message_header(canvas, frame.theme, message, column, top);
  const double content_top = header_end + header_to_content;
  // header_end - shift undoes the scroll, so the room is measured as if unscrolled. Example: a
  // pane foot at 800 gives a limit of 760. A header ending at 700 unscrolled leaves 60, which is
  // enough; one ending at 720 leaves 40, under 48, so the text body is drawn instead.
  if (message.html_body && bottom_limit - (header_end - shift) >= least_html_room) {
    // The region ends html_bottom_margin above the pane's foot and moves with shift like the rest
    // of the content.
    const orvo::ui::Rect region{column.left, content_top, column.right, frame.rect.y1 - html_bottom_margin + shift};
    html.draw(canvas, frame.theme, message, region, frame.state.pointer);
    // No chips are returned on this path, and the bottom is the pane's shifted foot, so the
    // conversation's height ends at the pane.
    return {{}, frame.rect.y1 + shift};
  }
  const double body_end = draw_message_body(canvas, frame.theme, message.body, column, content_top, band, wraps);
  StandardLayout drawn{draw_attachments(canvas, frame.theme, message, column, body_end + body_to_attachments,
                                        frame.state.pointer),
                       body_end};
  // When there are chips, the last chip's bottom is taken as the end of the content instead of the
  // body's end.
  if (!drawn.chips.empty()) drawn.bottom = drawn.chips.back().rect.y1;
  // The margin is added afterwards, to the chip bottom or the body bottom alike.
  drawn.bottom += bottom_margin;
  return drawn;
}

}  // namespace

StandardLayout draw_standard_layout(Canvas& canvas, const PaneFrame& frame, const Conversation& conversation,
                                    ReaderHtmlView& html, draw::WrapCache& wraps, double shift,
                                    const VisibleBand& band) {
  const ReaderColumn column = ReaderColumn::of(frame.rect);
  double top = draw_heading(canvas, frame, conversation, column, shift);
  for (const message::MessageRecord* message : conversation) {
    // The newest message is found by pointer identity with the last element.
    if (message == conversation.back()) {
      return draw_newest_message(canvas, frame, *message, column, top, html, wraps, shift, band);
    }
    top = draw_folded_message(canvas, frame.theme, *message, column, top);
  }
  // A non-empty conversation always returns from inside the loop at its last message.
  return {{}, top};
}

}  // namespace mail::pane
