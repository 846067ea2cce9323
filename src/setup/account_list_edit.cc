/*
 * Edits the account list as plain values. with_saved_account picks the entry to save, keys it by
 * its address and places it through replace_at for an edit or upsert for a new account, then makes
 * its position active. without_account drops every entry sharing the removed one's id and keeps
 * the active index inside the shrunken list.
 */
#include "setup/account_list_edit.h"

#include <algorithm>

#include "platform/crypto/uuid.h"

namespace mail::setup {
namespace {

state::AccountEntry new_entry(engine::StoredConfig config) {
  // The random id only stands when the address is empty, because with_saved_account keys the entry
  // by its address again in any case.
  std::string id = config.email.empty() ? "account-" + orvo::crypto::Uuid::random_v4().to_string() : config.email;
  return {.id = std::move(id), .config = std::move(config)};
}

// Puts `entry` at `index` and removes every other entry of its id; returns where it ends up.
std::size_t replace_at(std::vector<state::AccountEntry>& entries, std::size_t index, state::AccountEntry entry) {
  const std::string id = entry.id;
  entries[index] = std::move(entry);
  std::size_t position = index;
  // Walks from the end so erasing does not shift entries still to be visited. For [a, b, a] with
  // index 2, the first a is erased and the result is [b, a] at position 1.
  for (std::size_t i = entries.size(); i-- > 0;) {
    if (i == position || entries[i].id != id) continue;
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
    if (i < position) --position;
  }
  return position;
}

std::size_t upsert(std::vector<state::AccountEntry>& entries, state::AccountEntry entry) {
  const auto found = std::ranges::find(entries, entry.id, &state::AccountEntry::id);
  if (found != entries.end()) {
    *found = std::move(entry);
    return static_cast<std::size_t>(found - entries.begin());
  }
  entries.push_back(std::move(entry));
  return entries.size() - 1;
}

}  // namespace

state::AccountList with_saved_account(state::AccountList list, SetupMode mode, engine::StoredConfig config) {
  // An edited index past the end is treated as a new account rather than being read out of range.
  const bool editing = mode.edited && *mode.edited < list.entries.size();
  state::AccountEntry entry;
  if (editing) {
    // Copies the whole entry so its other members survive and only the settings change.
    entry = list.entries[*mode.edited];
    entry.config = std::move(config);
  } else {
    entry = new_entry(std::move(config));
  }
  if (!entry.config.email.empty()) entry.id = entry.config.email;
  list.active = editing ? replace_at(list.entries, *mode.edited, std::move(entry)) : upsert(list.entries, std::move(entry));
  return list;
}

state::AccountList without_account(state::AccountList list, std::size_t index) {
  if (index >= list.entries.size()) return list;
  const std::string id = list.entries[index].id;
  std::erase_if(list.entries, [&](const state::AccountEntry& entry) { return entry.id == id; });
  // Removing an entry before the active one shifts the active index down by one. The clamp then
  // covers removing the last entry, and an empty list leaves active at 0.
  if (list.active > index) --list.active;
  list.active = std::min(list.active, list.entries.empty() ? 0 : list.entries.size() - 1);
  return list;
}

}  // namespace mail::setup
