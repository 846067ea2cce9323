#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "engine/live/imap_session.h"

namespace mail::engine::live {

// The mailbox a session has open, as SELECT described it.
struct SelectedMailbox {
  std::string name;
  // Absent when the server did not tell it: UIDs remembered from another session then
  // name nothing certain here.
  std::optional<std::uint32_t> uid_validity;
};

// Opens `name` for reading and writing. A server's refusal, such as a mailbox that does
// not exist, comes back as its own words.
std::expected<SelectedMailbox, std::string> select_mailbox(ImapSession& session, std::string_view name);

}  // namespace mail::engine::live
