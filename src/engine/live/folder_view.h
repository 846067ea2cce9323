#pragma once

#include <expected>
#include <string>

#include "engine/imap/command_writer.h"
#include "engine/live/imap_session.h"
#include "message/folder_kind.h"

namespace mail::engine::live {

// Which messages of its mailbox a folder of the window shows: Starred is the flagged
// part of INBOX, not a mailbox of its own.
imap::SearchKey folder_criterion(message::FolderKind folder);

// The account's mailbox for `folder`, as the server spells it. Inbox and Starred are
// INBOX without a word to the server; the others come from its folder list, asked for
// once per session. A folder the account has no mailbox for is an error naming it.
std::expected<std::string, std::string> folder_mailbox(ImapSession& session, message::FolderKind folder);

}  // namespace mail::engine::live
