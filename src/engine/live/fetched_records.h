#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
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
// download, in place of its content. Copies of one message (one Message-ID) in the
// mailbox are one record: the newest, with the highest UID, whichever order the server
// answers in, so that the copy shown is the copy that changes address (locate_message).
class FetchedRecords {
 public:
  explicit FetchedRecords(FetchedWindow window);

  // Consumes a FETCH response, whether or not it gives a record; leaves any other.
  bool take(imap::Response& response);

  std::vector<message::MessageRecord> take_records() && { return std::move(records_); }

 private:
  // Where a record stands among records_, and the UID it was read from.
  struct Kept {
    std::size_t index = 0;
    std::uint32_t uid = 0;
  };

  void keep(message::MessageRecord record, std::uint32_t uid);

  FetchedWindow window_;
  std::unordered_set<std::uint32_t> awaited_;
  std::vector<message::MessageRecord> records_;
  std::unordered_map<message::MessageId, Kept> kept_;
};

}  // namespace mail::engine::live
