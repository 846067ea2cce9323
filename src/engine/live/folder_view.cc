/*
 * Maps a folder of the window to the IMAP mailbox and the search key that fetch its messages.
 */
#include "engine/live/folder_view.h"

#include <fmt/format.h>

#include "engine/mailbox_map.h"

namespace mail::engine::live {

imap::SearchKey folder_criterion(message::FolderKind folder) {
  // Starred searches FLAGGED; every other folder takes all of its mailbox's messages.
  return folder == message::FolderKind::Starred ? imap::SearchKey::flagged : imap::SearchKey::all;
}

std::expected<std::string, std::string> folder_mailbox(ImapSession& session, message::FolderKind folder) {
  if (is_inbox_view(folder)) return std::string(inbox_mailbox);
  const auto mailboxes = session.mailbox_map();
  if (!mailboxes) return std::unexpected(mailboxes.error());
  // A folder missing from the session's mailbox map becomes a user-facing error that names the
  // folder.
  if (const auto& mailbox = mailboxes->mailbox(folder)) return *mailbox;
  return std::unexpected(fmt::format("this account has no {} folder on the server", message::display_name(folder)));
}

}  // namespace mail::engine::live
