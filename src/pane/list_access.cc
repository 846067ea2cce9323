/*
 * Builds the accessibility tree for the message list. The tree is a List node whose children are
 * the bulk-selection toggle, the group of bulk actions while bulk mode is on, and one ListItem per
 * row passed in. A Text node is added when there are no rows. Button ids are prefixed `mail.bulk:`
 * and row ids `mail.message:` followed by the row's representative message id.
 */
#include "pane/list_access.h"

#include <string>

#include "message/date_format.h"
#include "pane/empty_list.h"
#include "pane/row_text.h"

namespace mail::pane {
namespace {

using orvo::ui::AccessNode;
using orvo::ui::AccessRole;
using state::BulkAction;

// A spoken label with the suffix that makes up the button's id.
struct ActionText {
  std::string label;
  std::string id;
};

// Each enumerator returns its own text. The trailing return gives an empty label and id only for a
// value outside them.
ActionText bulk_action_text(BulkAction action) {
  switch (action) {
    case BulkAction::Archive: return {"Archive selected messages", "archive"};
    case BulkAction::MoveToTrash: return {"Move selected messages to Trash", "delete"};
    case BulkAction::Purge: return {"Delete selected trashed messages permanently", "purge"};
    case BulkAction::MarkRead: return {"Mark selected messages read", "read"};
    case BulkAction::MarkUnread: return {"Mark selected messages unread", "unread"};
  }
  return {};
}

ActionText button_text(const BulkBarButton& button) {
  // Any button whose payload is not a `BulkAction` is read as the select-all button.
  if (const auto* action = std::get_if<BulkAction>(&button.payload)) return bulk_action_text(*action);
  return {"Select all visible messages", "select-all"};
}

AccessNode bulk_toggle_node(const state::MailState& state, const orvo::ui::Rect& toggle) {
  return {.role = AccessRole::Button,
          .label = state.bulk_mode ? "Done selecting messages" : "Select messages for bulk actions",
          .id = "mail.bulk:toggle",
          .bounds = toggle};
}

AccessNode bulk_group_node(const state::MailState& state, const std::vector<BulkBarButton>& buttons) {
  // The group's value counts the messages still selected, for example "3 selected".
  AccessNode group{.role = AccessRole::Group,
                   .label = "Bulk actions",
                   .value = std::to_string(state::existing_selection(state).size()) + " selected"};
  for (const BulkBarButton& button : buttons) {
    ActionText text = button_text(button);
    group.children.push_back({.role = AccessRole::Button,
                              .label = std::move(text.label),
                              .id = "mail.bulk:" + text.id,
                              .bounds = button.button.rect});
  }
  return group;
}

// The row's state in words, most telling first: "unread, starred, 3 messages".
std::string row_state(const state::ListItem& item) {
  std::string words;
  // The separator is added only once `words` already holds something, so the first word has no
  // leading comma.
  auto add = [&](std::string_view word) { words += (words.empty() ? "" : ", ") + std::string(word); };
  if (item.unread) add("unread");
  if (item.starred) add("starred");
  if (item.attachments) add("has attachments");
  // A single-message row adds no count, so an unflagged one-message row gets an empty value.
  if (item.count >= 2) add(std::to_string(item.count) + " messages");
  return words;
}

// Read as the row is drawn: the last sender, the conversation's subject, the last time.
AccessNode row_node(const state::MailState& state, const ListRow& row) {
  const state::ListItem& item = row.item;
  // The subject comes from the representative message, and the sender and date from the newest
  // one.
  const message::MessageRecord* oldest = state.store.find(item.representative);
  const message::MessageRecord* newest = state.store.find(item.newest);
  // If either message is missing from the store, the row is read with no label, value, id or
  // bounds.
  if (oldest == nullptr || newest == nullptr) return {.role = AccessRole::ListItem};
  return {.role = AccessRole::ListItem,
          .label = sender_text(newest->from) + ", " + subject_text(*oldest) + ", " +
                   message::format_list_date(newest->date, state.clock),
          .value = row_state(item),
          .id = "mail.message:" + item.representative.to_string(),
          .bounds = row.rect};
}

}  // namespace

AccessNode list_access_node(const state::MailState& state, const ListAccessParts& parts) {
  // The list's value is the name shown in the header: "Search results" or the folder's name.
  AccessNode list{.role = AccessRole::List, .label = "Messages", .value = shown_list_name(state)};
  list.children.push_back(bulk_toggle_node(state, parts.header.toggle));
  if (state.bulk_mode) list.children.push_back(bulk_group_node(state, parts.bulk_bar));
  for (const ListRow& row : parts.rows) list.children.push_back(row_node(state, row));
  // The spoken empty text appears only when `parts.rows` is empty.
  if (parts.rows.empty()) list.children.push_back({.role = AccessRole::Text, .label = empty_list_access_label(state)});
  return list;
}

}  // namespace mail::pane
