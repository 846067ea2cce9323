#pragma once

#include <expected>
#include <string>
#include <vector>

#include "engine/live/imap_session.h"
#include "engine/mailbox_map.h"

namespace mail::engine::live {

// The account's mailboxes: every name, in the order the server lists them, and the
// one that holds each folder of the window.
struct ServerFolders {
  std::vector<std::string> names;
  MailboxMap mailboxes;
};

// Lists every mailbox, with its special-use attributes where the server has them, and
// asks for the personal namespace where the server knows namespaces.
std::expected<ServerFolders, std::string> list_folders(ImapSession& session);

}  // namespace mail::engine::live
