/*
 * Turns commands on a message-list row into changes on MailState. The row is found in the visible
 * list by its representative, its messages are gathered, and one LocalChange covering all of them
 * is applied.
 */
#include "state/list_row_commands.h"

#include <algorithm>

namespace mail::state {

const ListItem* list_item_of(const MailState& state, const MessageId& representative) {
  const std::vector<ListItem>& list = state.visible_list();
  const auto item = std::ranges::find(list, representative, &ListItem::representative);
  return item == list.end() ? nullptr : &*item;
}

namespace {

std::vector<MessageId> row_messages(const MailState& state, const ListItem& item) {
  // Search results are single messages, from any folder.
  if (item.count == 1) return {item.representative};
  // A conversation row is expanded within the current folder only, so members in other folders are
  // left unchanged.
  return conversation_members(state.store, state.current_folder, item.representative);
}

}  // namespace

void open_row(MailState& state, const MessageId& representative) {
  const ListItem* item = list_item_of(state, representative);
  // The members are gathered before open_message, because that call clears the search and switches
  // folder, which can rebuild the list that `item` points into.
  std::vector<MessageId> rest = item == nullptr ? std::vector<MessageId>{} : row_messages(state, *item);
  state.open_message(representative);
  if (!rest.empty()) state.apply({.kind = LocalChange::Kind::SetRead, .ids = std::move(rest), .value = true});
}

bool toggle_row_star(MailState& state, const MessageId& representative) {
  const ListItem* item = list_item_of(state, representative);
  if (item == nullptr) return false;
  state.apply({.kind = LocalChange::Kind::SetStarred, .ids = row_messages(state, *item), .value = !item->starred});
  return true;
}

}  // namespace mail::state
