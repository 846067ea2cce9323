/*
 * Composes each IMAP command of a session through CommandBuilder, numbering tags from one counter
 * shared by all of the writer's calls. Commands carrying caller text first run it through
 * check_sendable and return its error before next_tag runs, so a refused command leaves the
 * numbering unchanged. Fixed keywords and sequence sets go in raw; names, passwords and search
 * text go through string(); a message to append always goes as a literal.
 */
#include "engine/imap/command_writer.h"

#include "engine/imap/command_builder.h"

namespace mail::engine::imap {
namespace {

// Any key other than flagged searches for every message.
std::string_view search_criterion(SearchKey key) { return key == SearchKey::flagged ? "FLAGGED" : "ALL"; }

// Only seen is singled out; every other flag becomes \Flagged.
std::string_view flag_list(MessageFlag flag) { return flag == MessageFlag::seen ? "(\\Seen)" : "(\\Flagged)"; }

// Joins the UIDs with commas in the given order, e.g. {4, 9, 12} gives "4,9,12"; an empty span
// gives an empty string.
std::string sequence_set(std::span<const std::uint32_t> uids) {
  std::string set;
  for (const std::uint32_t uid : uids) set += (set.empty() ? "" : ",") + std::to_string(uid);
  return set;
}

}  // namespace

// Pre-increments, so the first tag is A1 and the second A2.
std::string CommandWriter::next_tag() { return "A" + std::to_string(++written_); }

std::expected<Command, std::string> CommandWriter::login(std::string_view user, std::string_view password) {
  if (auto sendable = check_sendable("the user name", user); !sendable) return std::unexpected(sendable.error());
  if (auto sendable = check_sendable("the password", password); !sendable) return std::unexpected(sendable.error());
  // User and password each go quoted, or as literals when they hold CR, LF or 8-bit bytes.
  return CommandBuilder(next_tag(), "LOGIN").string(user).string(password).finish();
}

Command CommandWriter::authenticate_xoauth2() {
  return CommandBuilder(next_tag(), "AUTHENTICATE").raw("XOAUTH2").finish();
}

std::expected<Command, std::string> CommandWriter::select(std::string_view mailbox) {
  if (auto sendable = check_sendable("the mailbox name", mailbox); !sendable) return std::unexpected(sendable.error());
  return CommandBuilder(next_tag(), "SELECT").string(mailbox).finish();
}

Command CommandWriter::capability() { return CommandBuilder(next_tag(), "CAPABILITY").finish(); }

// string("") writes the empty reference as a pair of quotes, giving LIST "" *.
Command CommandWriter::list_all() { return CommandBuilder(next_tag(), "LIST").string("").raw("*").finish(); }

Command CommandWriter::list_all_with_special_use() {
  return CommandBuilder(next_tag(), "LIST").string("").raw("*").raw("RETURN (SPECIAL-USE)").finish();
}

Command CommandWriter::namespaces() { return CommandBuilder(next_tag(), "NAMESPACE").finish(); }

Command CommandWriter::uid_search(SearchKey key) {
  return CommandBuilder(next_tag(), "UID SEARCH").raw(search_criterion(key)).finish();
}

std::expected<Command, std::string> CommandWriter::uid_search_message_id(std::string_view message_id) {
  if (auto sendable = check_sendable("the Message-ID", message_id); !sendable) {
    return std::unexpected(sendable.error());
  }
  // HEADER MESSAGE-ID is fixed wire text; only the searched value can need quoting or a literal.
  return CommandBuilder(next_tag(), "UID SEARCH").raw("HEADER MESSAGE-ID").string(message_id).finish();
}

Command CommandWriter::uid_fetch_messages(std::span<const std::uint32_t> uids) {
  return CommandBuilder(next_tag(), "UID FETCH")
      .raw(sequence_set(uids))
      .raw("(UID FLAGS INTERNALDATE BODY.PEEK[])")
      .finish();
}

Command CommandWriter::uid_fetch_sizes(std::span<const std::uint32_t> uids) {
  return CommandBuilder(next_tag(), "UID FETCH").raw(sequence_set(uids)).raw("(UID RFC822.SIZE)").finish();
}

Command CommandWriter::uid_fetch_heads(std::span<const std::uint32_t> uids, std::uint32_t head_size) {
  // BODY.PEEK[]<0.n> asks for the first n bytes without setting \Seen, e.g. a head_size of 4096
  // gives <0.4096>.
  return CommandBuilder(next_tag(), "UID FETCH")
      .raw(sequence_set(uids))
      .raw("(UID FLAGS INTERNALDATE RFC822.SIZE BODY.PEEK[]<0." + std::to_string(head_size) + ">)")
      .finish();
}

Command CommandWriter::uid_fetch_message_ids(std::span<const std::uint32_t> uids) {
  return CommandBuilder(next_tag(), "UID FETCH")
      .raw(sequence_set(uids))
      .raw("(UID BODY.PEEK[HEADER.FIELDS (MESSAGE-ID)])")
      .finish();
}

Command CommandWriter::uid_store(std::uint32_t uid, MessageFlag flag, bool set) {
  // With uid 7, seen and set true this writes UID STORE 7 +FLAGS (\Seen).
  return CommandBuilder(next_tag(), "UID STORE")
      .raw(std::to_string(uid))
      .raw(set ? "+FLAGS" : "-FLAGS")
      .raw(flag_list(flag))
      .finish();
}

Command CommandWriter::uid_mark_deleted(std::uint32_t uid) {
  return CommandBuilder(next_tag(), "UID STORE").raw(std::to_string(uid)).raw("+FLAGS.SILENT (\\Deleted)").finish();
}

std::expected<Command, std::string> CommandWriter::uid_move(std::uint32_t uid, std::string_view mailbox) {
  return uid_to_mailbox("UID MOVE", uid, mailbox);
}

std::expected<Command, std::string> CommandWriter::uid_copy(std::uint32_t uid, std::string_view mailbox) {
  return uid_to_mailbox("UID COPY", uid, mailbox);
}

std::expected<Command, std::string> CommandWriter::uid_to_mailbox(std::string_view name, std::uint32_t uid,
                                                                  std::string_view mailbox) {
  if (auto sendable = check_sendable("the mailbox name", mailbox); !sendable) return std::unexpected(sendable.error());
  // The UID goes in raw and the mailbox as a string, e.g. UID MOVE 42 "Archive".
  return CommandBuilder(next_tag(), name).raw(std::to_string(uid)).string(mailbox).finish();
}

Command CommandWriter::uid_expunge(std::uint32_t uid) {
  return CommandBuilder(next_tag(), "UID EXPUNGE").raw(std::to_string(uid)).finish();
}

std::expected<Command, std::string> CommandWriter::append_seen(std::string_view mailbox, std::string_view message) {
  if (auto sendable = check_sendable("the mailbox name", mailbox); !sendable) return std::unexpected(sendable.error());
  if (auto sendable = check_sendable("the message", message); !sendable) return std::unexpected(sendable.error());
  // Both the mailbox and the message are checked before any tag is taken. The message always goes
  // as a literal so that its CRLFs and 8-bit bytes pass unchanged.
  return CommandBuilder(next_tag(), "APPEND").string(mailbox).raw("(\\Seen)").literal(message).finish();
}

Command CommandWriter::logout() { return CommandBuilder(next_tag(), "LOGOUT").finish(); }

}  // namespace mail::engine::imap
