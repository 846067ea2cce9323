#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "engine/live/imap_session.h"
#include "engine/live/select_mailbox.h"
#include "message/message_record.h"

namespace mail::engine::live {

// The UID of `record` in `mailbox`, the one the session has selected for `account`.
// Where the record was fetched from this very mailbox under its present UIDVALIDITY, the
// UID it was fetched by is the message's, and nothing need be asked. Otherwise the
// server is searched for its Message-ID; since a search matches any header that merely
// contains the text, only a message whose Message-ID is exactly the record's counts.
// Of several copies the newest, with the highest UID, is the one meant: it is the copy
// a fetch shows.
std::expected<std::uint32_t, std::string> locate_message(ImapSession& session, const SelectedMailbox& mailbox,
                                                         std::string_view account,
                                                         const message::MessageRecord& record);

}  // namespace mail::engine::live
