#pragma once

#include <cstddef>
#include <vector>

#include "state/message_store.h"

namespace mail::state {

// One row of the message list. The representative, the conversation's oldest
// message, is the row's identity: selecting, selecting all and bulk actions act on
// it. The rest speaks for the whole conversation, so that a row sorts and reads by
// its latest activity. A search result is a conversation of one message.
struct ListItem {
  MessageId representative;
  std::size_t count = 1;
  MessageId newest;  // whose sender, snippet and time the row shows
  bool unread = false;       // any message of the conversation is unread
  bool starred = false;      // any is starred
  bool attachments = false;  // any has attachments
  friend bool operator==(const ListItem&, const ListItem&) = default;
};

// The row of a single message.
ListItem single_message_item(const MessageRecord& message);

// The folder's messages grouped into conversations, newest conversation first. A
// conversation's representative is its oldest message.
std::vector<ListItem> conversation_list(const MessageStore& store, FolderKind folder);

// Every message of the folder's conversation that holds `member`, newest first; empty
// when the folder does not hold `member`.
std::vector<MessageId> conversation_members(const MessageStore& store, FolderKind folder, const MessageId& member);

// A Message-ID or thread reference without surrounding blanks and one pair of angle brackets.
std::string_view trimmed_message_id(std::string_view id);

}  // namespace mail::state
