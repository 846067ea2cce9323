#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "engine/live/imap_session.h"

namespace mail::engine::live {

// Files `message`, byte for byte as it was submitted, in the account's Sent mailbox,
// marked \Seen. False when the account has no Sent mailbox: there is nowhere to keep
// the copy, which is no fault.
std::expected<bool, std::string> store_sent_copy(ImapSession& session, std::string_view message);

}  // namespace mail::engine::live
