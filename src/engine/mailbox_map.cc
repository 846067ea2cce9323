/*
 * Keeps one optional mailbox name per folder, indexed by the FolderKind's value, in seven slots.
 * at() throws std::out_of_range past them, and assign ignores the inbox views.
 */
#include "engine/mailbox_map.h"

namespace mail::engine {

bool is_inbox_view(message::FolderKind folder) {
  return folder == message::FolderKind::Inbox || folder == message::FolderKind::Starred;
}

const std::optional<std::string>& MailboxMap::mailbox(message::FolderKind folder) const {
  return mailboxes_.at(static_cast<std::size_t>(folder));
}

void MailboxMap::assign(message::FolderKind folder, std::string mailbox) {
  if (!is_inbox_view(folder)) mailboxes_.at(static_cast<std::size_t>(folder)) = std::move(mailbox);
}

}  // namespace mail::engine
