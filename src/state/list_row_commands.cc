#include "state/list_row_commands.h"

#include <algorithm>

namespace mail::state {

const ListItem* list_item_of(const MailState& state, const MessageId& representative) {
  const std::vector<ListItem>& list = state.visible_list();
  const auto item = std::ranges::find(list, representative, &ListItem::representative);
  return item == list.end() ? nullptr : &*item;
}

bool toggle_row_star(MailState& state, const MessageId& representative) {
  const ListItem* item = list_item_of(state, representative);
  if (item == nullptr) return false;
  // Search results are single messages, from any folder.
  std::vector<MessageId> ids = item->count == 1
                                   ? std::vector<MessageId>{representative}
                                   : conversation_members(state.store, state.current_folder, representative);
  state.apply({.kind = LocalChange::Kind::SetStarred, .ids = std::move(ids), .value = !item->starred});
  return true;
}

}  // namespace mail::state
