#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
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

// Makes the records of the requested messages out of FETCH responses as they arrive,
// in the order the server sends them, so that no more than one raw message is held at
// a time. Whatever else the server puts in the answer is no message of this folder: a
// body for a UID not asked for, one without a UID, or a second copy of one already read
// would otherwise be shown as mail. Bodiless FETCHes are flag changes reported unasked;
// bytes that are no message are left out. A body that is only the start of its message
// (a partial fetch) gives the message's header with a note that it was too large to
// download, in place of its content.
class FetchedRecords {
 public:
  explicit FetchedRecords(FetchedWindow window);

  // Consumes a FETCH response, whether or not it gives a record; leaves any other.
  bool take(imap::Response& response);

  std::vector<message::MessageRecord> take_records() && { return std::move(records_); }

 private:
  FetchedWindow window_;
  std::unordered_set<std::uint32_t> awaited_;
  std::vector<message::MessageRecord> records_;
};

}  // namespace mail::engine::live
