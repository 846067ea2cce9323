#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <span>
#include <string>

#include "integration/seed_message.h"
#include "integration/server_user.h"

namespace orvo::test_servers {

// A Maildir folder `folder` below `base`; whatever is missing between them is made
// and given to `owner`.
struct MaildirTarget {
  std::filesystem::path base;
  std::filesystem::path folder;
  MailOwner owner;
};

// Puts `messages` straight into the folder's cur/, as a delivery agent would: each
// file is written in tmp/ and renamed into place. Dovecot orders files it has not
// seen by the time in their names, so the names count on from `next_sequence` and
// the messages get UIDs in the order given.
std::expected<void, std::string> deliver(const MaildirTarget& target, std::span<const SeedMessage> messages,
                                         std::uint64_t& next_sequence);

// The Maildir++ folder of `mailbox` in the Maildir at `maildir`.
std::filesystem::path maildir_folder(const std::filesystem::path& maildir, std::string_view mailbox);

}  // namespace orvo::test_servers
