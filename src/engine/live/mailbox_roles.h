#pragma once

#include <optional>
#include <span>

#include "engine/imap/response.h"
#include "engine/mailbox_map.h"

namespace mail::engine::live {

// Which listed mailbox holds each folder. A mailbox the server marks for the role
// (\Sent, \Drafts, \Archive, \Trash, \Junk; \All stands in for \Archive where nothing
// is \Archive) wins; failing that, a name big providers and common servers give the
// folder ("Sent Items", "Deleted Messages", "[Gmail]/Spam" …), looked for under the
// personal namespace's prefix first, then at the top, then below INBOX, letters
// compared without case. Only mailboxes in `listed` that can be selected count, and INBOX is never
// another folder.
MailboxMap assign_mailbox_roles(std::span<const imap::ListedMailbox> listed,
                                const std::optional<imap::Namespace>& personal);

}  // namespace mail::engine::live
