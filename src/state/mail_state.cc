/*
 * Implements MailState's operations for reading, selection, folder switching and user changes.
 * Each mutation sets `changed`, and work that only the window or engine can do is appended to
 * `effects` for the application object. The message list is built lazily by visible_list and
 * cached by store revision, query and folder, so any change to those gives a fresh list on the
 * next read. apply changes the store first, then queues one engine request per changed message.
 */
#include "state/mail_state.h"

#include <algorithm>

#include "engine/engine_request.h"
#include "state/folder_availability.h"
#include "state/mail_search.h"

namespace mail::state {

MailState::MailState(std::vector<AccountEntry> accounts_in, std::size_t current, std::shared_ptr<orvo::ui::ImageStore> image_store,
                     message::Minutes now)
    : images(std::move(image_store)), accounts(std::move(accounts_in)), current_account(current), clock(now) {}

bool MailState::select_for_reading(const MessageId& id) {
  const MessageRecord* record = store.find(id);
  if (record == nullptr) return false;
  // Clearing the query makes the list show the message's folder rather than search results.
  selected = id;
  current_folder = record->folder;
  search_query.clear();
  changed = true;
  return true;
}

void MailState::open_message(const MessageId& id) {
  if (!select_for_reading(id)) return;
  preview = false;
  // Only an unread message is marked, so opening a read one queues no request and records no
  // change.
  if (!store.find(id)->read) apply({.kind = LocalChange::Kind::SetRead, .ids = {id}, .value = true});
  queue(effect::ShowReader{});
}

void MailState::preview_message(const MessageId& id) {
  if (!select_for_reading(id)) return;
  preview = true;
  previewed = id;
  queue(effect::ShowReader{});
}

void MailState::toggle_bulk_selection(const MessageId& id) {
  if (store.find(id) == nullptr) return;
  bulk_mode = true;
  // erase returns how many entries it removed; zero means the id was absent, so it is added, and
  // otherwise this call has removed it.
  if (std::erase(bulk_selection, id) == 0) bulk_selection.push_back(id);
  changed = true;
}

const std::vector<ListItem>& MailState::visible_list() const {
  // The cache is mutable so this const getter can fill it; a returned reference stays valid only
  // until a later call rebuilds the cache.
  const bool fresh = list_cache_ && list_cache_->revision == store.revision() && list_cache_->query == search_query &&
                     list_cache_->folder == current_folder;
  if (fresh) return list_cache_->items;
  std::vector<ListItem> items;
  if (searching()) {
    // Search rows are single messages from every folder except Trash, whatever the current folder
    // is.
    for (const MessageId& id : search_messages(store, search_query, std::nullopt).matches) {
      if (const MessageRecord* message = store.find(id)) items.push_back(single_message_item(*message));
    }
  } else {
    items = conversation_list(store, current_folder);
  }
  list_cache_ = ListCache{store.revision(), search_query, current_folder, std::move(items)};
  return list_cache_->items;
}

bool MailState::searching() const { return search_query.find_first_not_of(" \t\r\n") != std::string::npos; }

std::optional<engine::AccountConfig> MailState::current_account_config() const {
  if (current_account >= accounts.size()) return std::nullopt;
  return accounts[current_account].config;
}

bool MailState::folder_available(FolderKind folder) const {
  // When the current account index is past the end, there is no account, and every folder counts
  // as available.
  return current_account >= accounts.size() || state::folder_available(accounts[current_account], folder);
}

void MailState::queue_refresh() {
  if (!folder_available(current_folder)) return;
  if (auto account = current_account_config()) {
    queue(effect::Request{engine::request::Sync{engine::RequestId::generate(), std::move(*account), current_folder}});
  }
}

void MailState::switch_folder(FolderKind folder) {
  current_folder = folder;
  search_query.clear();
  // This runs after the folder and query change, so visible_list rebuilds for the new folder.
  repair_selection();
  queue_refresh();
  if (!folder_available(folder)) set_status(unavailable_folder_status(folder), StatusKind::Unavailable);
  changed = true;
}

void MailState::open_folder(FolderKind folder) {
  switch_folder(folder);
  queue(effect::ShowList{});
}

void MailState::repair_selection() {
  const std::vector<ListItem>& list = visible_list();
  selected = list.empty() ? std::nullopt : std::optional(list.front().representative);
  changed = true;
}

void MailState::move_selection(int rows) {
  const std::vector<ListItem>& list = visible_list();
  if (list.empty()) return;
  const auto current = std::ranges::find(list, selected, [](const ListItem& item) { return std::optional(item.representative); });
  // A selection not in the list lands on the first row; otherwise, for example, row 2 moved by -5
  // gives -3, which is clamped to 0.
  const auto position = current == list.end() ? 0 : static_cast<long>(current - list.begin()) + rows;
  selected = list[static_cast<std::size_t>(std::clamp<long>(position, 0, static_cast<long>(list.size()) - 1))].representative;
  changed = true;
}

std::size_t MailState::apply(const LocalChange& change, ChangeOrigin origin) {
  // A refused move changes nothing and records nothing, so the caller sees 0.
  if (change.kind == LocalChange::Kind::Move && !folder_available(change.destination)) {
    set_status(refused_move_status(change.destination), StatusKind::Refusal);
    return 0;
  }
  LocalChange applied = change;
  applied.ids.clear();
  for (const MessageId& id : change.ids) {
    const MessageRecord* record = store.find(id);
    if (record == nullptr) continue;
    // The record is copied first because the change may move or remove it, and moves and purges
    // send this old copy.
    const MessageRecord before = *record;
    if (!apply_to_store(change, id)) continue;
    applied.ids.push_back(id);
    queue_request(change, before);
  }
  const std::size_t changed_count = applied.ids.size();
  if (changed_count > 0) {
    // Document changes are not recorded again.
    if (origin == ChangeOrigin::Window) unrecorded_changes.push_back(std::move(applied));
    changed = true;
  }
  return changed_count;
}

bool MailState::apply_to_store(const LocalChange& change, const MessageId& id) {
  switch (change.kind) {
    case LocalChange::Kind::SetRead: return store.set_read(id, change.value);
    case LocalChange::Kind::SetStarred:
      // A star already in the wanted state counts as unchanged, so a bulk star never flips it
      // back.
      return store.find(id)->starred != change.value && store.toggle_starred(id);
    case LocalChange::Kind::Move: return store.move_to(id, change.destination);
    case LocalChange::Kind::Purge: return store.remove(id);
  }
  return false;
}

// Flag changes carry the record as it is now; moves and purges carry it as it was,
// so that the server copy is looked for where it still is.
void MailState::queue_request(const LocalChange& change, const MessageRecord& before) {
  auto account = current_account_config();
  if (!account) return;
  const auto id = engine::RequestId::generate();
  switch (change.kind) {
    case LocalChange::Kind::SetRead:
    case LocalChange::Kind::SetStarred:
      queue(effect::Request{engine::request::SetFlags{id, std::move(*account), *store.find(before.id)}});
      break;
    case LocalChange::Kind::Move:
      queue(effect::Request{engine::request::Move{id, std::move(*account), before, change.destination}});
      break;
    case LocalChange::Kind::Purge:
      queue(effect::Request{engine::request::Purge{id, std::move(*account), before}});
      break;
  }
}

void MailState::set_search_query(std::string query) {
  search_query = std::move(query);
  changed = true;
}

void MailState::set_search_focus(bool focused) {
  search_focused = focused;
  // A focus report answers any pending focus request, so the request is cleared.
  search_focus_requested = false;
  changed = true;
}

void MailState::queue(UiEffect effect) {
  effects.push_back(std::move(effect));
  changed = true;
}

void MailState::set_status(std::string text, StatusKind kind) {
  status = std::move(text);
  status_kind = kind;
  changed = true;
}

}  // namespace mail::state
