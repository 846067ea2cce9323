#include "state/conversation_list.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

#include "platform/text/ascii.h"

namespace mail::state {
namespace {

// What grouping needs of one message, kept side by side so that sorting and walking
// a large folder rarely touches the records themselves.
struct Entry {
  message::Minutes date;
  const MessageRecord* record;
  std::string_view message_id;  // trimmed; empty when the message has none
  std::optional<std::string_view> thread_ref;  // trimmed
};

using MessageIndex = std::unordered_map<std::string_view, const Entry*>;

// A thread key: the Message-ID of a message of the folder, named by the entry the
// index holds for it, or a text no message of the folder carries (a reference to a
// message elsewhere, or the spelled-out id of a message without a Message-ID).
using ThreadKey = std::variant<const Entry*, std::string_view>;

// Texts are views into the records, or into `spelled_ids_`, so that grouping a
// large folder allocates almost nothing.
class ThreadKeys {
 public:
  explicit ThreadKeys(const MessageIndex& index) : index_(index) {}

  // Walks up the thread references for as long as they name messages of the folder.
  // Each walk keeps its own visited list (walks are short), so a reference cycle ends
  // the walk at the message seen twice.
  ThreadKey key_of(const Entry& entry) {
    const Entry* current = &entry;
    visited_.assign(1, current);
    while (current->thread_ref) {
      const auto parent = index_.find(*current->thread_ref);
      if (parent == index_.end()) return *current->thread_ref;
      current = parent->second;
      if (std::ranges::find(visited_, current) != visited_.end()) break;
      visited_.push_back(current);
    }
    return own_key(*current);
  }

 private:
  ThreadKey own_key(const Entry& entry) {
    if (entry.record->message_id) return index_.at(entry.message_id);
    return std::string_view(spelled_ids_.emplace_back(entry.record->id.to_string()));
  }

  const MessageIndex& index_;
  std::vector<const Entry*> visited_;
  std::deque<std::string> spelled_ids_;
};

// Where each conversation sits in the list, by its key.
class ConversationSlots {
 public:
  explicit ConversationSlots(const std::vector<Entry>& entries)
      : entries_(entries), by_entry_(entries.size(), none) {}

  // The slot of the key, or `none` when the key is new; `next` is recorded for it then.
  std::size_t find_or_add(const ThreadKey& key, std::size_t next) {
    std::size_t* slot = nullptr;
    if (const auto* entry = std::get_if<const Entry*>(&key)) {
      slot = &by_entry_[static_cast<std::size_t>(*entry - entries_.data())];
    } else {
      slot = &by_text_.try_emplace(std::get<std::string_view>(key), none).first->second;
    }
    if (*slot != none) return *slot;
    *slot = next;
    return none;
  }

  static constexpr std::size_t none = static_cast<std::size_t>(-1);

 private:
  const std::vector<Entry>& entries_;
  std::vector<std::size_t> by_entry_;
  std::unordered_map<std::string_view, std::size_t> by_text_;
};

std::vector<Entry> newest_first(const MessageStore& store, FolderKind folder) {
  const std::vector<const MessageRecord*>& records = store.folder_records(folder);
  std::vector<Entry> entries;
  entries.reserve(records.size());
  for (const MessageRecord* record : records) {
    Entry& entry = entries.emplace_back(Entry{record->date, record, {}, std::nullopt});
    if (record->message_id) entry.message_id = trimmed_message_id(*record->message_id);
    if (record->thread_ref) entry.thread_ref = trimmed_message_id(*record->thread_ref);
  }
  std::ranges::stable_sort(entries, std::ranges::greater(), &Entry::date);
  return entries;
}

// Calls `visit(position, entry)` for every message, newest first, with the position
// of its conversation in the list. Entries come newest first, so positions are handed
// out in the order of each conversation's newest message, and a conversation's last
// message is its oldest.
template <class Visit>
void for_each_in_conversations(const std::vector<Entry>& entries, Visit visit) {
  MessageIndex index;
  index.reserve(entries.size());
  for (const Entry& entry : entries) {
    if (entry.record->message_id) index.emplace(entry.message_id, &entry);
  }
  ThreadKeys keys(index);
  ConversationSlots slots(entries);
  std::size_t conversations = 0;
  for (const Entry& entry : entries) {
    std::size_t slot = slots.find_or_add(keys.key_of(entry), conversations);
    if (slot == ConversationSlots::none) slot = conversations++;
    visit(slot, entry);
  }
}

// A conversation before any message is counted in it.
ListItem newest_message_item(const MessageRecord& newest) {
  return {.representative = newest.id, .count = 0, .newest = newest.id};
}

// Messages arrive newest first, so the last one added is the oldest.
void add_older_message(ListItem& item, const MessageRecord& message) {
  item.representative = message.id;
  ++item.count;
  item.unread = item.unread || !message.read;
  item.starred = item.starred || message.starred;
  item.attachments = item.attachments || !message.attachments.empty();
}

}  // namespace

std::string_view trimmed_message_id(std::string_view id) {
  id = orvo::text::trim_blanks(id);
  if (id.starts_with('<')) id.remove_prefix(1);
  if (id.ends_with('>')) id.remove_suffix(1);
  return id;
}

ListItem single_message_item(const MessageRecord& message) {
  ListItem item = newest_message_item(message);
  add_older_message(item, message);
  return item;
}

std::vector<ListItem> conversation_list(const MessageStore& store, FolderKind folder) {
  std::vector<ListItem> conversations;
  for_each_in_conversations(newest_first(store, folder), [&](std::size_t slot, const Entry& entry) {
    const MessageRecord& message = *entry.record;
    if (slot == conversations.size()) conversations.push_back(newest_message_item(message));
    add_older_message(conversations[slot], message);
  });
  return conversations;
}

std::vector<MessageId> conversation_members(const MessageStore& store, FolderKind folder, const MessageId& member) {
  const std::vector<Entry> entries = newest_first(store, folder);
  std::vector<std::size_t> slots;
  slots.reserve(entries.size());
  std::optional<std::size_t> wanted;
  for_each_in_conversations(entries, [&](std::size_t slot, const Entry& entry) {
    slots.push_back(slot);
    if (entry.record->id == member) wanted = slot;
  });
  std::vector<MessageId> members;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (slots[i] == wanted) members.push_back(entries[i].record->id);
  }
  return members;
}

}  // namespace mail::state
