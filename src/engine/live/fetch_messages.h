#pragma once

#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "engine/live/imap_session.h"
#include "message/folder_kind.h"
#include "message/message_record.h"

namespace mail::engine::live {

// The newest messages of `folder` on `account` — the 50 with the highest UIDs — as records, in the
// order the server sends them, without marking any read. Messages larger than the
// session's body limit come after the others, with their header only and a note. A message the server keeps no
// date for is dated by its Date header, else by `sync_start`; one that is not a message
// at all is left out. Any error fails the whole fetch: a partial list would read as
// messages deleted on the server.
std::expected<std::vector<message::MessageRecord>, std::string> fetch_messages(ImapSession& session,
                                                                               std::string_view account,
                                                                               message::FolderKind folder,
                                                                               message::Minutes sync_start);

}  // namespace mail::engine::live
