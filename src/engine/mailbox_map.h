#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "message/folder_kind.h"

namespace mail::engine {

// The one mailbox every account has, named alike on every server.
inline constexpr std::string_view inbox_mailbox = "INBOX";

// Which of an account's mailboxes holds each folder of the window, each named as the
// server spells it. Inbox and Starred are always INBOX; any other folder is missing
// until a mailbox has been found for it.
class MailboxMap {
 public:
  [[nodiscard]] const std::optional<std::string>& mailbox(message::FolderKind folder) const;
  [[nodiscard]] bool has(message::FolderKind folder) const { return mailbox(folder).has_value(); }
  // Inbox and Starred stay INBOX whatever is given.
  void assign(message::FolderKind folder, std::string mailbox);

  friend bool operator==(const MailboxMap&, const MailboxMap&) = default;

 private:
  std::array<std::optional<std::string>, 7> mailboxes_{std::string(inbox_mailbox), std::string(inbox_mailbox)};
};

// Inbox and Starred, which every account has without its folders being listed.
bool is_inbox_view(message::FolderKind folder);

}  // namespace mail::engine
