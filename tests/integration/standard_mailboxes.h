#pragma once

#include <array>
#include <span>
#include <string_view>

namespace orvo::test_servers {

// Every account the test servers hold has these.
inline constexpr std::array<std::string_view, 6> standard_mailboxes = {"INBOX",   "Sent",  "Drafts",
                                                                       "Archive", "Trash", "Junk"};

// All but INBOX, each carrying the special use of its name (\Sent, \Drafts …).
inline constexpr std::span<const std::string_view> special_use_mailboxes = std::span(standard_mailboxes).subspan<1>();

}  // namespace orvo::test_servers
