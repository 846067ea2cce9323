/*
 * Builds the list of clickable regions a pane offers and answers questions about it.
 * add_clipped_region appends each region trimmed to a clip rectangle, hit_at finds the region
 * under a point by searching from the last one added, and tooltip_text gives the text for a
 * region's kind. Tooltips for the star buttons, the bulk toggle and message rows read the current
 * MailState, so the same region can show different text from one frame to the next. Regions carry
 * their target in a variant payload, and each helper reads only the alternative that its kind
 * uses.
 */
#include "pane/pane_hit.h"

#include <algorithm>
#include <vector>

#include "state/list_row_commands.h"

namespace mail::pane {
namespace {

// Resolves a region's payload to its message record. It is null when the payload is not a
// MessageId or the store no longer holds that message.
const message::MessageRecord* message_of(const PaneHit& hit, const state::MessageStore& store) {
  const auto* id = std::get_if<message::MessageId>(&hit.payload);
  return id == nullptr ? nullptr : store.find(*id);
}

// The text offers the opposite of the current state: a starred item reads Unstar.
std::string star_tooltip(bool starred) { return starred ? "Unstar (S)" : "Star (S)"; }

// A row's star stands for its whole conversation.
bool row_starred(const PaneHit& hit, const state::MailState& state) {
  // Looks up the list item for the row's message. A payload that is not a message id, or an id
  // without a list item, counts as unstarred.
  const auto* id = std::get_if<message::MessageId>(&hit.payload);
  const state::ListItem* item = id == nullptr ? nullptr : state::list_item_of(state, *id);
  return item != nullptr && item->starred;
}

// The toolbar star follows the selected message's own record, unlike row stars. With no selection,
// or a selection the store has dropped, it counts as unstarred.
bool selected_starred(const state::MailState& state) {
  const message::MessageRecord* message = state.selected ? state.store.find(*state.selected) : nullptr;
  return message != nullptr && message->starred;
}

std::string bulk_action_tooltip(state::BulkAction action) {
  switch (action) {
    case state::BulkAction::Archive: return "Archive selected messages (E)";
    case state::BulkAction::MoveToTrash: return "Move selected messages to Trash (Delete)";
    case state::BulkAction::Purge: return "Delete selected trashed messages permanently (Shift+Delete)";
    case state::BulkAction::MarkRead: return "Mark selected messages read";
    case state::BulkAction::MarkUnread: return "Mark selected messages unread";
  }
  // Reached only for a value outside the listed enumerators; the tooltip is then empty.
  return {};
}

}  // namespace

std::string tooltip_text(const PaneHit& hit, const state::MailState& state) {
  switch (hit.kind) {
    case PaneHitKind::Compose: return "Compose (C)";
    case PaneHitKind::OpenAccount: return "Open account";
    case PaneHitKind::ToggleAccount: return "Expand or collapse account";
    case PaneHitKind::AccountSettings: return "Account settings";
    case PaneHitKind::AddAccount: return "Add account";
    case PaneHitKind::OpenFolder: return "Open folder";
    case PaneHitKind::OpenMessage: {
      const message::MessageRecord* message = message_of(hit, state.store);
      // A row for a message in Drafts opens it for editing, so its tooltip says so. A message that
      // cannot be found falls back to Open message.
      return message != nullptr && message->folder == message::FolderKind::Drafts ? "Edit draft" : "Open message";
    }
    case PaneHitKind::ToggleStar: return star_tooltip(row_starred(hit, state));
    case PaneHitKind::SearchField: return "Search mail (/ or Ctrl+F)";
    case PaneHitKind::ClearSearch: return "Clear search";
    case PaneHitKind::Refresh: return "Refresh (F5)";
    case PaneHitKind::ToggleBulk:
      return state.bulk_mode ? "Done selecting messages (Esc)" : "Select messages for bulk actions (X)";
    case PaneHitKind::SelectAllVisible: return "Select all visible messages";
    // The payload must hold a BulkAction here; std::get throws std::bad_variant_access otherwise.
    case PaneHitKind::BulkAction: return bulk_action_tooltip(std::get<state::BulkAction>(hit.payload));
    case PaneHitKind::Reply: return "Reply (R)";
    case PaneHitKind::Archive: return "Archive (E)";
    case PaneHitKind::Delete: return "Delete (Delete)";
    case PaneHitKind::StarSelected: return star_tooltip(selected_starred(state));
    case PaneHitKind::MarkUnread: return "Mark unread (U)";
  }
  return {};
}

// Takes hit by value so its rect can be trimmed and then moved into the list. Example: a row at y
// 90..120 clipped to a pane that starts at y 100 keeps y 100..120, while a row wholly above y 100
// ends with an empty rect and is dropped.
void add_clipped_region(std::vector<PaneHit>& hits, PaneHit hit, const orvo::ui::Rect& clip) {
  hit.rect = hit.rect.intersected(clip);
  if (!hit.rect.empty()) hits.push_back(std::move(hit));
}

const PaneHit* hit_at(const std::vector<PaneHit>& hits, orvo::ui::Point point) {
  // Searches from the back because later regions lie on top, so the first match found is the
  // topmost. The result points into hits and is valid only while the vector is unchanged; it is
  // null when no region contains point.
  const auto found = std::ranges::find_if(hits.rbegin(), hits.rend(), [&](const PaneHit& hit) {
    return hit.rect.contains(point);
  });
  return found == hits.rend() ? nullptr : &*found;
}

}  // namespace mail::pane
