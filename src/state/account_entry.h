#pragma once

#include <optional>
#include <string>

#include "engine/account_config.h"
#include "engine/mailbox_map.h"

namespace mail::state {

// One configured account. `disabled` belongs to the shared account store and is
// written back exactly as it was read.
struct AccountEntry {
  std::string id;
  engine::StoredConfig config;
  bool collapsed = false;
  bool disabled = false;
  // Where the server keeps each folder, as its folder list last said; none until it
  // has been listed in this run.
  std::optional<engine::MailboxMap> server_mailboxes;
};

// The display name, else the address, else "New account".
std::string account_label(const AccountEntry& entry);

}  // namespace mail::state
