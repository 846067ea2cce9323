/*
 * Looks up the Sent mailbox in the session's mailbox map and appends the message there marked
 * \Seen. A failure to get the map or to append comes back as an error.
 */
#include "engine/live/sent_copy.h"

namespace mail::engine::live {

std::expected<bool, std::string> store_sent_copy(ImapSession& session, std::string_view message) {
  const auto mailboxes = session.mailbox_map();
  if (!mailboxes) return std::unexpected(mailboxes.error());
  const auto& sent = mailboxes->mailbox(message::FolderKind::Sent);
  if (!sent) return false;
  if (auto appended = session.run(session.commands().append_seen(*sent, message)); !appended) {
    return std::unexpected(appended.error());
  }
  return true;
}

}  // namespace mail::engine::live
