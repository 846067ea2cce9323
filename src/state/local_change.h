#pragma once

#include <cstdint>
#include <vector>

#include "message/folder_kind.h"
#include "message/message_id.h"

namespace mail::state {

// A change the user made to mail: applied to the store at once, then carried to
// the server. One change may cover many messages (a bulk command).
struct LocalChange {
  enum class Kind : std::uint8_t { SetRead, SetStarred, Move, Purge };

  Kind kind = Kind::SetRead;
  std::vector<message::MessageId> ids;
  bool value = false;                                       // SetRead, SetStarred
  message::FolderKind destination = message::FolderKind::Inbox;  // Move

  friend bool operator==(const LocalChange&, const LocalChange&) = default;
};

// Where a change was made: in the window, or by another program in the mail
// document, which then holds it already.
enum class ChangeOrigin : std::uint8_t { Window, Document };

}  // namespace mail::state
