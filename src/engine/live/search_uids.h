#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <vector>

#include "engine/live/imap_session.h"

namespace mail::engine::live {

// The UIDs a UID SEARCH found in the selected mailbox, in the order the server gave them.
std::expected<std::vector<std::uint32_t>, std::string> search_uids(
    ImapSession& session, const std::expected<imap::Command, std::string>& search);

}  // namespace mail::engine::live
