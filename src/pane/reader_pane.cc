/*
 * Runs the reading pane across a frame's phases. add_regions publishes the toolbar regions and
 * places the scrollable conversation area, starting it afresh whenever the shown message changes.
 * draw clears per-frame caches, paints the bulk notice, the placeholder or the conversation, and
 * records the attachment chips it laid out. handle_event and click route input to the web view,
 * then the scroll area, the banner toggle, the chips and finally the toolbar regions. The
 * conversation height measured while drawing is fed back into the scroll area at once and kept for
 * the next placement.
 */
#include "pane/reader_pane.h"

#include <algorithm>

#include "draw/html_banner.h"
#include "pane/reader_accessibility.h"
#include "pane/reader_conversation.h"
#include "pane/reader_layout_large.h"
#include "pane/reader_layout_standard.h"
#include "pane/reader_notices.h"
#include "pane/reader_toolbar.h"
#include "platform/ui/test_engine.h"
#include "state/message_commands.h"

namespace mail::pane {
namespace {

using orvo::ui::EventOutcome;
using state::MessageCommand;

// Above this theme scale the large-text layout is used instead of the standard one.
constexpr double largest_standard_scale = 1.25;
constexpr double toolbar_to_conversation = 8;
constexpr std::string_view chip_tooltip = "Save attachment";

// The selected message while the reader shows it and its toolbar: not while
// selecting, and not once it has left the store.
const message::MessageRecord* shown_message(const state::MailState& state) {
  if (state.bulk_mode || !state.selected) return nullptr;
  return state.store.find(*state.selected);
}

// Maps a toolbar region to its message command. Mark unread sets the read flag directly through a
// local change, and any other kind does nothing.
void run_toolbar_command(state::MailState& state, PaneHitKind kind, const message::MessageId& id) {
  switch (kind) {
    case PaneHitKind::Reply: state::run_message_command(state, MessageCommand::Reply, id); break;
    case PaneHitKind::Archive: state::run_message_command(state, MessageCommand::Archive, id); break;
    case PaneHitKind::Delete: state::run_message_command(state, MessageCommand::Delete, id); break;
    case PaneHitKind::StarSelected: state::run_message_command(state, MessageCommand::ToggleStar, id); break;
    case PaneHitKind::MarkUnread:
      state.apply({.kind = state::LocalChange::Kind::SetRead, .ids = {id}, .value = false});
      break;
    default: break;
  }
}

}  // namespace

// Without a factory, the pane's web view runs on the platform's TestEngine.
ReaderPane::ReaderPane() : ReaderPane([] { return orvo::ui::TestEngine::create(); }) {}

ReaderPane::ReaderPane(ReaderHtmlView::EngineFactory make_engine) : html_(std::move(make_engine)) {}

// Only toolbar regions go into hits; the chips and the banner are tested separately in click.
void ReaderPane::add_regions(const PaneFrame& frame, std::vector<PaneHit>& hits) {
  const message::MessageRecord* shown = shown_message(frame.state);
  if (shown == nullptr) return;
  add_toolbar_regions(reader_toolbar(frame), hits);
  place_conversation(frame, *shown);
}

void ReaderPane::place_conversation(const PaneFrame& frame, const message::MessageRecord& shown) {
  // A new message resets the scroll area and sets the known height to 0, so the previous message's
  // position and height are not carried over.
  if (scrolled_message_ != shown.id) {
    scrolled_message_ = shown.id;
    conversation_area_.reset();
    conversation_height_ = 0;
  }
  // The area starts a gap below the toolbar buttons but never below the pane's foot, so a very
  // short pane gives an empty area instead of an inverted one.
  const double top = std::min(reader_toolbar(frame).buttons.front().rect.y1 + toolbar_to_conversation, frame.rect.y1);
  // The last measured height sets the scroll range; it is 0 for a message not yet drawn.
  conversation_area_.place({frame.rect.x0, top, frame.rect.x1, frame.rect.y1}, conversation_height_);
}

void ReaderPane::draw(orvo::ui::Canvas& canvas, const PaneFrame& frame, const std::vector<PaneHit>&) {
  // Chips, the banner state and the wrap caches all belong to one frame, so they are cleared
  // before anything is drawn.
  chips_.clear();
  html_.begin_frame();
  wraps_.begin_frame();
  orvo::ui::CanvasState clip_state(canvas);
  canvas.clip(frame.rect);
  canvas.fill_rect(frame.rect, frame.theme.colors.surface);
  const message::MessageRecord* selected = shown_message(frame.state);
  if (frame.state.bulk_mode) {
    draw_bulk_notice(canvas, frame.theme, frame.rect, frame.state.bulk_selection.size());
  } else if (selected == nullptr) {
    draw_no_conversation(canvas, frame.theme, frame.rect);
  } else {
    draw_conversation(canvas, frame, *selected);
  }
}

void ReaderPane::draw_conversation(orvo::ui::Canvas& canvas, const PaneFrame& frame,
                                   const message::MessageRecord& selected) {
  const Conversation& conversation = conversation_.get(frame.state.store, selected.id);
  // The HTML view follows the conversation's newest message, which is the one it draws, not the
  // selected one.
  html_.follow(conversation.back()->id);
  draw_toolbar(canvas, frame, reader_toolbar(frame), selected.starred);
  orvo::ui::CanvasState clip_state(canvas);
  canvas.clip(conversation_area_.viewport());
  // A second pass is needed when the first one pulled the offset back. The area is repainted first
  // so that text from the first pass does not show through.
  if (!draw_at_offset(canvas, frame, conversation)) {
    canvas.fill_rect(conversation_area_.viewport(), frame.theme.colors.surface);
    draw_at_offset(canvas, frame, conversation);
  }
}

// The conversation's height is known only once it is drawn. Returns false when that
// height no longer allows the offset it was drawn at (a wider pane wraps less): the
// offset has been pulled back and the drawing has to be done again.
bool ReaderPane::draw_at_offset(orvo::ui::Canvas& canvas, const PaneFrame& frame, const Conversation& conversation) {
  const double offset = conversation_area_.offset().offset();
  const VisibleBand band = VisibleBand::of(conversation_area_.viewport());
  double bottom = 0;
  if (frame.theme.scale <= largest_standard_scale) {
    StandardLayout drawn = draw_standard_layout(canvas, frame, conversation, html_, wraps_, -offset, band);
    chips_ = std::move(drawn.chips);
    bottom = drawn.bottom;
  } else {
    bottom = draw_large_layout(canvas, frame, conversation, wraps_, -offset, band);
  }
  // The height is measured from the area's content top, so the space taken by the toolbar is not
  // counted.
  conversation_height_ = bottom - conversation_area_.content_top();
  conversation_area_.place(conversation_area_.viewport(), conversation_height_);
  // When the new height pulls the offset back, the comparison fails. Example: an offset of 500
  // stands in content 900 high with a 400 viewport. If a wider pane brings the content down to
  // 700, the most offset allowed is 300, and the drawing is repeated there.
  return conversation_area_.offset().offset() == offset;
}

EventOutcome ReaderPane::handle_event(const orvo::ui::Event& event, const PaneFrame& frame,
                                      const std::vector<PaneHit>& hits, const orvo::ui::FrameContext& context) {
  // The web view gets the first chance at the event, but only at pointer moves and wheel events
  // while it is on screen.
  if (html_.forward(event, context) == EventOutcome::Handled) return EventOutcome::Handled;
  // The scroll area receives events only while a message is shown.
  if (shown_message(frame.state) != nullptr &&
      conversation_area_.handle_event(event, frame.now) == EventOutcome::Handled) {
    return EventOutcome::Handled;
  }
  const auto* press = std::get_if<orvo::ui::PointerPress>(&event);
  // Only primary presses count as clicks; other buttons and other event kinds are left unhandled.
  if (press == nullptr || press->button != orvo::ui::PointerButton::Primary) return EventOutcome::Ignored;
  return click(press->position, frame, hits) ? EventOutcome::Handled : EventOutcome::Ignored;
}

// The banner and the chips lie over the conversation, so they are tried before the regions.
bool ReaderPane::click(orvo::ui::Point point, const PaneFrame& frame, const std::vector<PaneHit>& hits) {
  state::MailState& state = frame.state;
  if (on_remote_toggle(point)) {
    html_.toggle_remote_images();
    // Setting changed flags the state as changed even though no mail data moved.
    state.changed = true;
    return true;
  }
  if (const AttachmentChip* chip = chip_at(point)) {
    // Saving is queued as an effect carrying the chip's message and attachment index, not done
    // here.
    state.queue(state::effect::SaveAttachment{chip->message, chip->index});
    return true;
  }
  const PaneHit* hit = hit_at(hits, point);
  const message::MessageRecord* target = shown_message(state);
  // With no shown message, as while selecting, nothing runs and the click is left unhandled.
  if (hit == nullptr || target == nullptr) return false;
  // Any hit is reported as handled, even one of a kind that run_toolbar_command ignores.
  run_toolbar_command(state, hit->kind, target->id);
  return true;
}

bool ReaderPane::on_remote_toggle(orvo::ui::Point point) const {
  // There is no rect unless a web view was drawn this frame.
  return html_.remote_toggle() && html_.remote_toggle()->contains(point);
}

// Chips scrolled under the toolbar or past the pane's foot cannot be clicked.
const AttachmentChip* ReaderPane::chip_at(orvo::ui::Point point) const {
  // chips_ holds every chip laid out, seen or not, so the viewport test comes first.
  if (!conversation_area_.viewport().contains(point)) return nullptr;
  const auto found = std::ranges::find_if(chips_, [&](const AttachmentChip& chip) { return chip.rect.contains(point); });
  return found == chips_.end() ? nullptr : &*found;
}

orvo::ui::AccessNode ReaderPane::accessibility(const PaneFrame& frame) const {
  return reader_accessibility(frame.state);
}

std::optional<std::string> ReaderPane::own_tooltip(orvo::ui::Point point, const PaneFrame&) const {
  // Tooltips are tried in the same order as clicks: the banner first, then the chips.
  if (on_remote_toggle(point)) return std::string(draw::remote_toggle_tooltip);
  if (chip_at(point) != nullptr) return std::string(chip_tooltip);
  return std::nullopt;
}

}  // namespace mail::pane
