/*
 * Carries out changes to one message on the server. Each public function resolves the record's
 * folder to a mailbox, selects it and finds the message's UID through select_and_locate, then runs
 * UID commands on that UID. move_message settles how to move before it selects anything, so a
 * server with neither MOVE nor UIDPLUS is turned away with no mailbox selected. Moving by copy and
 * purging both end in expunge_one. Every step returns its error at once, and the steps before it
 * stay in effect.
 */
#include "engine/live/message_mutations.h"

#include <cstdint>

#include "engine/live/folder_view.h"
#include "engine/live/locate_message.h"
#include "engine/live/select_mailbox.h"

namespace mail::engine::live {
namespace {

// The two ways move_message can take, chosen by move_method from the server's capabilities.
enum class MoveMethod { move, copy_and_expunge };

// The mailbox is selected first so that the UID locate_message finds belongs to it, and the UID
// commands that follow act on that same mailbox.
std::expected<std::uint32_t, std::string> select_and_locate(ImapSession& session, std::string_view account,
                                                            const message::MessageRecord& record) {
  const auto mailbox = folder_mailbox(session, record.folder);
  if (!mailbox) return std::unexpected(mailbox.error());
  const auto selected = select_mailbox(session, *mailbox);
  if (!selected) return std::unexpected(selected.error());
  return locate_message(session, *selected, account, record);
}

// For commands whose untagged answers, such as the FETCHes echoing new flags, say
// nothing the operation needs.
std::expected<void, std::string> run_discarding(ImapSession& session,
                                                const std::expected<imap::Command, std::string>& command) {
  if (auto answer = session.run(command); !answer) return std::unexpected(answer.error());
  return {};
}

// MOVE is preferred. Failing that, UIDPLUS is required, because its UID EXPUNGE removes only the
// copied message.
std::expected<MoveMethod, std::string> move_method(ImapSession& session) {
  const auto move = session.supports("MOVE");
  if (!move) return std::unexpected(move.error());
  if (*move) return MoveMethod::move;
  const auto uidplus = session.supports("UIDPLUS");
  if (!uidplus) return std::unexpected(uidplus.error());
  if (*uidplus) return MoveMethod::copy_and_expunge;
  return std::unexpected("server cannot safely move this message: it supports neither MOVE nor UIDPLUS");
}

// Marks the message \Deleted and expunges it alone.
std::expected<void, std::string> expunge_one(ImapSession& session, std::uint32_t uid) {
  if (auto marked = run_discarding(session, session.commands().uid_mark_deleted(uid)); !marked) return marked;
  // Sent rather than run, so that the tagged status can be checked here. Anything but OK becomes
  // an error that quotes the server's text.
  const auto expunged = session.send(session.commands().uid_expunge(uid));
  if (!expunged) return std::unexpected(expunged.error());
  if (expunged->status.condition != imap::Condition::ok) {
    return std::unexpected("server cannot safely expunge this message: " + server_text(expunged->status));
  }
  return {};
}

}  // namespace

std::expected<void, std::string> set_flags(ImapSession& session, std::string_view account,
                                           const message::MessageRecord& record) {
  const auto uid = select_and_locate(session, account, record);
  if (!uid) return std::unexpected(uid.error());
  // \Seen is stored before \Flagged, and a failure of the first skips the second.
  if (auto seen = run_discarding(session, session.commands().uid_store(*uid, imap::MessageFlag::seen, record.read));
      !seen) {
    return seen;
  }
  return run_discarding(session, session.commands().uid_store(*uid, imap::MessageFlag::flagged, record.starred));
}

std::expected<void, std::string> move_message(ImapSession& session, std::string_view account,
                                              const message::MessageRecord& record, message::FolderKind destination) {
  const auto method = move_method(session);
  if (!method) return std::unexpected(method.error());
  // The destination is resolved before the source is selected, so a folder without a mailbox fails
  // before any selection.
  const auto target = folder_mailbox(session, destination);
  if (!target) return std::unexpected(target.error());
  const auto uid = select_and_locate(session, account, record);
  if (!uid) return std::unexpected(uid.error());
  if (*method == MoveMethod::move) return run_discarding(session, session.commands().uid_move(*uid, *target));
  // Copy first, then expunge. If the copy fails, the original is untouched. If the expunge fails,
  // the original stays, possibly marked \Deleted, beside the copy.
  if (auto copied = run_discarding(session, session.commands().uid_copy(*uid, *target)); !copied) return copied;
  return expunge_one(session, *uid);
}

std::expected<void, std::string> purge_message(ImapSession& session, std::string_view account,
                                               const message::MessageRecord& record) {
  const auto uid = select_and_locate(session, account, record);
  if (!uid) return std::unexpected(uid.error());
  return expunge_one(session, *uid);
}

}  // namespace mail::engine::live
