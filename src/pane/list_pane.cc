/*
 * Drives the message list pane: laying out and hit-testing the header, bulk bar and rows, painting
 * them, and routing input. `add_regions` and `draw` both rebuild the header layout from the frame
 * and both call `place_rows`. That call sizes the scroll area, follows a new selection and takes
 * any pending reveal request. Only `draw` measures `metrics_`, so calls before the first draw see
 * it unmeasured, and row following waits until it is valid. Events go to the search field first,
 * then scrolling, presses, search dragging and finally swipe moves and releases.
 */
#include "pane/list_pane.h"

#include <algorithm>
#include <utility>

#include "pane/bulk_bar.h"
#include "pane/empty_list.h"
#include "pane/list_access.h"
#include "pane/list_header.h"
#include "pane/list_row_painter.h"
#include "pane/list_rows.h"
#include "state/folder_availability.h"
#include "state/list_row_commands.h"
#include "state/message_commands.h"

namespace mail::pane {
namespace {

using orvo::ui::EventOutcome;
using state::MailState;

// For an unavailable folder only a status is set and no refresh is queued. Otherwise the refresh
// is queued and a progress status names the folder.
void refresh(MailState& state) {
  if (!state.folder_available(state.current_folder)) {
    state.set_status(state::unavailable_folder_status(state.current_folder), state::StatusKind::Unavailable);
    return;
  }
  state.queue_refresh();
  state.set_status("Syncing " + std::string(message::display_name(state.current_folder)) + "\u2026",
                   state::StatusKind::Progress);
}

// Null unless the hit's payload holds a message id.
const message::MessageId* message_of(const PaneHit& hit) { return std::get_if<message::MessageId>(&hit.payload); }

}  // namespace

SearchField& ListPane::search_field(const PaneFrame& frame) {
  // The field is made once; every later call returns that same field, whatever theme the frame
  // then carries.
  if (!search_) search_.emplace(frame.theme);
  return *search_;
}

void ListPane::add_regions(const PaneFrame& frame, std::vector<PaneHit>& hits) {
  // The header is laid out anew on every call rather than kept between frames.
  const ListHeaderLayout header = layout_list_header(frame, metrics_);
  // A focus request is taken before the next event, so that keys typed right after
  // "/" reach the field. Bulk selection hides the field; focusing it then would send
  // keys somewhere unseen.
  if (frame.state.search_focus_requested) frame.state.set_search_focus(!frame.state.bulk_mode);
  SearchField& search = search_field(frame);
  search.follow(frame.state);
  // In bulk mode there is no header field, so the search field keeps its last placement.
  if (header.search) search.place(*header.search, frame.scale);
  add_header_regions(header, frame.state, hits);
  // The bulk bar sits below the header, placed from `header_height`.
  if (frame.state.bulk_mode) add_bulk_bar_regions(layout_bulk_bar(frame, metrics_.header_height), hits);
  // Rows are placed before their regions are added, so the regions match the scroll position after
  // any reveal.
  place_rows(frame);
  add_row_regions(rows_in_view(frame), rows_area_.viewport(), hits);
}

void ListPane::place_rows(const PaneFrame& frame) {
  // The scroll content is one row height per visible item: 25 items of 64 give 1600.
  const auto rows = static_cast<double>(frame.state.visible_list().size());
  rows_area_.place(list_rows_viewport(frame, metrics_), rows * metrics_.row_height);
  follow_selection(frame);
  // `std::exchange` clears the request as it is read, so a reveal runs once although `place_rows`
  // runs from both `add_regions` and `draw`.
  if (const auto reveal = std::exchange(frame.state.list_reveal_requested, std::nullopt)) reveal_row(frame, *reveal);
}

// Row heights follow the fonts, so the selection is only followed once the rows have
// been measured; until then its row may lie elsewhere.
void ListPane::follow_selection(const PaneFrame& frame) {
  // A selection change is recorded only once metrics are valid. Clearing the selection records it
  // without scrolling.
  if (!metrics_.valid || frame.state.selected == followed_selection_) return;
  followed_selection_ = frame.state.selected;
  if (followed_selection_) reveal_row(frame, *followed_selection_);
}

void ListPane::reveal_row(const PaneFrame& frame, const message::MessageId& id) {
  const std::vector<state::ListItem>& items = frame.state.visible_list();
  // Rows are found by their representative message. An id not in the visible list scrolls nothing,
  // and a followed selection is not retried.
  const auto found = std::ranges::find(items, id, &state::ListItem::representative);
  if (found == items.end()) return;
  // With the content top at 100, a row height of 64 and the fourth index, the rows asked to stay
  // in view span 356 to 420.
  const double top = rows_area_.content_top() + static_cast<double>(found - items.begin()) * metrics_.row_height;
  rows_area_.keep_in_view(top, top + metrics_.row_height, frame.now);
}

std::vector<ListRow> ListPane::rows_in_view(const PaneFrame& frame) const {
  const std::size_t count = frame.state.visible_list().size();
  // Only the rows within the scroll offset's visible range are laid out.
  return layout_list_rows(frame, metrics_, rows_area_.content_top(),
                          rows_area_.offset().visible_items(metrics_.row_height, count));
}

void ListPane::draw(orvo::ui::Canvas& canvas, const PaneFrame& frame, const std::vector<PaneHit>&) {
  // Metrics are measured on every draw, and rows are placed again because the row height may have
  // changed with the fonts.
  metrics_ = ListMetrics::measure(canvas.text(), frame.theme);
  place_rows(frame);
  orvo::ui::CanvasState saved(canvas);
  canvas.clip(frame.rect);
  canvas.fill_rect(frame.rect, frame.theme.colors.surface);
  draw_header(canvas, frame);
  draw_rows(canvas, frame);
}

void ListPane::draw_header(orvo::ui::Canvas& canvas, const PaneFrame& frame) {
  const ListHeaderLayout header = layout_list_header(frame, metrics_);
  draw_list_header(canvas, frame, header);
  SearchField& search = search_field(frame);
  search.follow(frame.state);
  if (header.search) {
    search.place(*header.search, frame.scale);
    search.draw(canvas, frame, *header.search);
  }
  if (frame.state.bulk_mode) draw_bulk_bar(canvas, frame, layout_bulk_bar(frame, metrics_.header_height));
}

void ListPane::draw_rows(orvo::ui::Canvas& canvas, const PaneFrame& frame) {
  if (!frame.state.visible_list().empty()) {
    orvo::ui::CanvasState clip(canvas);
    // Rows are clipped to the scroll viewport, so a partly scrolled row never paints over the
    // header or bulk bar.
    canvas.clip(rows_area_.viewport());
    for (const ListRow& row : rows_in_view(frame)) {
      paint_list_row(canvas, frame, metrics_, row, swipe_.drag_of(row.item.representative));
    }
  } else {
    // The empty state fills the pane from the top of the rows to the bottom.
    paint_empty_list(canvas, frame.theme, empty_list_text(frame.state),
                     {frame.rect.x0, list_rows_top(frame, metrics_), frame.rect.x1, frame.rect.y1});
  }
}

EventOutcome ListPane::handle_event(const orvo::ui::Event& event, const PaneFrame& frame,
                                    const std::vector<PaneHit>& hits, const orvo::ui::FrameContext& context) {
  SearchField& search = search_field(frame);
  // A focused search field gets typing before anything else. Scrolling comes next, then presses.
  // The field's drag is tried only for other events, and what remains feeds the swipe.
  if (search.takes(event)) return search.type(event, frame.state, context);
  if (rows_area_.handle_event(event, frame.now) == EventOutcome::Handled) return EventOutcome::Handled;
  if (const auto* pressed = std::get_if<orvo::ui::PointerPress>(&event)) return press(*pressed, frame, hits, context);
  if (search.drag(event, context) == EventOutcome::Handled) return EventOutcome::Handled;
  if (const auto* moved = std::get_if<orvo::ui::PointerMove>(&event)) return move(*moved, frame.state);
  if (const auto* released = std::get_if<orvo::ui::PointerRelease>(&event)) return release(*released, frame.state);
  return EventOutcome::Ignored;
}

EventOutcome ListPane::press(const orvo::ui::PointerPress& press, const PaneFrame& frame,
                             const std::vector<PaneHit>& hits, const orvo::ui::FrameContext& context) {
  const PaneHit* hit = hit_at(hits, press.position);
  if (hit == nullptr) return EventOutcome::Ignored;
  // A secondary press opens a context menu at the pointer, but only on a hit that carries a
  // message id.
  if (press.button == orvo::ui::PointerButton::Secondary) {
    const message::MessageId* id = message_of(*hit);
    if (id == nullptr) return EventOutcome::Ignored;
    frame.state.queue(state::effect::ContextMenu{*id, press.position.x, press.position.y});
    return EventOutcome::Handled;
  }
  if (press.button != orvo::ui::PointerButton::Primary) return EventOutcome::Ignored;
  // Whether the press can start a swipe is decided before the click runs, from the bulk mode at
  // the moment of the press.
  const bool swipeable = hit->kind == PaneHitKind::OpenMessage && !frame.state.bulk_mode;
  click(*hit, press, frame, context);
  // The swipe is tracked after the click, so pressing a row both opens it and may start dragging
  // it.
  if (swipeable) swipe_.press(*message_of(*hit), press.position);
  return EventOutcome::Handled;
}

void ListPane::click(const PaneHit& hit, const orvo::ui::PointerPress& press, const PaneFrame& frame,
                     const orvo::ui::FrameContext& context) {
  MailState& state = frame.state;
  switch (hit.kind) {
    case PaneHitKind::OpenMessage: open_row(*message_of(hit), frame); break;
    case PaneHitKind::ToggleStar: state::toggle_row_star(state, *message_of(hit)); break;
    case PaneHitKind::SearchField: search_field(frame).click(state, press, context); break;
    case PaneHitKind::ClearSearch: search_field(frame).clear(state); break;
    case PaneHitKind::Refresh: refresh(state); break;
    case PaneHitKind::ToggleBulk: state::toggle_bulk_mode(state); break;
    case PaneHitKind::SelectAllVisible: state::select_all_visible(state); break;
    // `std::get` throws unless a BulkAction hit's payload holds a `BulkAction`.
    case PaneHitKind::BulkAction: run_bulk_action(state, std::get<state::BulkAction>(hit.payload)); break;
    default: break;
  }
}

void ListPane::open_row(const message::MessageId& id, const PaneFrame& frame) {
  MailState& state = frame.state;
  // Opening any row takes focus away from the search field.
  search_field(frame).unfocus(state);
  // In bulk mode a row toggles its selection. A draft is sent to the editor. Any other message is
  // opened.
  if (state.bulk_mode) {
    state.toggle_bulk_selection(id);
  } else if (const message::MessageRecord* message = state.store.find(id);
             message != nullptr && message->folder == message::FolderKind::Drafts) {
    state.queue(state::effect::EditDraft{id});
  } else {
    state::open_row(state, id);
  }
}

EventOutcome ListPane::move(const orvo::ui::PointerMove& move, MailState& state) {
  // When the swipe has nothing to track, the move is left unhandled. Otherwise the state is marked
  // changed.
  if (!swipe_.move(move.position)) return EventOutcome::Ignored;
  state.changed = true;
  return EventOutcome::Handled;
}

EventOutcome ListPane::release(const orvo::ui::PointerRelease& release, MailState& state) {
  const std::optional<SwipeRelease> ended = swipe_.release(release.position);
  if (!ended) return EventOutcome::Ignored;
  switch (ended->end) {
    // A release that ends as a click changes nothing here, since the press already ran the click.
    // A cancelled swipe still marks the state changed.
    case SwipeEnd::Click: return EventOutcome::Ignored;
    case SwipeEnd::Cancel: break;
    case SwipeEnd::Archive: state::run_message_command(state, state::MessageCommand::Archive, ended->id); break;
    case SwipeEnd::Delete: state::run_message_command(state, state::MessageCommand::Delete, ended->id); break;
  }
  state.changed = true;
  return EventOutcome::Handled;
}

orvo::ui::AccessNode ListPane::accessibility(const PaneFrame& frame) const {
  const ListHeaderLayout header = layout_list_header(frame, metrics_);
  const std::vector<BulkBarButton> bulk_bar =
      frame.state.bulk_mode ? layout_bulk_bar(frame, metrics_.header_height) : std::vector<BulkBarButton>{};
  // Rows out of view stay in the tree, so that assistive technology can reach them
  // and ask for them to be shown.
  const std::vector<ListRow> rows =
      layout_list_rows(frame, metrics_, rows_area_.content_top(), {0, frame.state.visible_list().size()});
  return list_access_node(frame.state, {header, bulk_bar, rows});
}

std::optional<std::string> ListPane::own_tooltip(orvo::ui::Point point, const PaneFrame& frame) const {
  return header_tooltip(layout_list_header(frame, metrics_), point);
}

void ListPane::sync(const orvo::ui::FrameContext& context) {
  // There is nothing to sync until the search field has been made.
  if (search_) search_->sync(context);
}

}  // namespace mail::pane
