#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/imap/response.h"
#include "message/folder_kind.h"
#include "message/message_record.h"

namespace mail::engine::live {

// What a UID FETCH of message bodies asked for, and what the records made from its
// answer are given besides the bytes.
struct FetchedWindow {
  message::FolderKind folder = message::FolderKind::Inbox;
  std::string account;
  std::string mailbox;
  // Absent when the server did not tell it on SELECT: the messages are then identified
  // by their content instead.
  std::optional<std::uint32_t> uid_validity;
  std::vector<std::uint32_t> uids;
  message::Minutes sync_start = 0;
};

// The records of the requested messages in the answer, in the order the server sent
// them. Whatever else the server puts in the answer is no message of this folder: a
// body for a UID not asked for, one without a UID, or a second copy of one already read
// would otherwise be shown as mail. Bodiless FETCHes are flag changes reported unasked;
// bytes that are no message are left out.
std::vector<message::MessageRecord> fetched_records(const std::vector<imap::Response>& answer,
                                                    const FetchedWindow& window);

}  // namespace mail::engine::live
