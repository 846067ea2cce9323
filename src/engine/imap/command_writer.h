#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>

#include "engine/imap/command.h"

namespace mail::engine::imap {

enum class SearchKey { all, flagged };

enum class MessageFlag { seen, flagged };

// Writes the commands of one session, tagging them A1, A2, ... in the order they are
// written. Mailbox names are given as the server spells them (modified UTF-7); every
// string goes quoted, or as a literal when quotes cannot hold it. The functions taking
// text fail only for text that IMAP cannot carry, without using up a tag.
class CommandWriter {
 public:
  Command capability();
  std::expected<Command, std::string> login(std::string_view user, std::string_view password);
  // The server answers with a continuation request, to be answered with xoauth2_response.
  Command authenticate_xoauth2();
  std::expected<Command, std::string> select(std::string_view mailbox);
  // LIST "" *: every mailbox of the account.
  Command list_all();
  // The same, asking for the special-use attributes (\Sent, \Trash …) of each.
  Command list_all_with_special_use();
  Command namespaces();
  Command uid_search(SearchKey key);
  // Finds a message by its Message-ID. The server matches the text as a substring of
  // the header, so it is sent exactly as given, quotes and backslashes escaped.
  std::expected<Command, std::string> uid_search_message_id(std::string_view message_id);
  // Whole messages with their UID, flags and internal date, without marking them read.
  // The UIDs are sent in the given order; there must be at least one.
  Command uid_fetch_messages(std::span<const std::uint32_t> uids);
  // Only the sizes, to choose the messages small enough to download whole.
  Command uid_fetch_sizes(std::span<const std::uint32_t> uids);
  // What uid_fetch_messages asks, with the size, but only the first `head_size` bytes
  // of each message: enough for its header, not its content.
  Command uid_fetch_heads(std::span<const std::uint32_t> uids, std::uint32_t head_size);
  // Only each message's Message-ID header, to tell messages a header search found apart.
  Command uid_fetch_message_ids(std::span<const std::uint32_t> uids);
  // "+FLAGS (\Seen)" to set, "-FLAGS (\Seen)" to clear.
  Command uid_store(std::uint32_t uid, MessageFlag flag, bool set);
  // "+FLAGS.SILENT (\Deleted)": ahead of uid_expunge, so no flags need echoing.
  Command uid_mark_deleted(std::uint32_t uid);
  std::expected<Command, std::string> uid_move(std::uint32_t uid, std::string_view mailbox);
  std::expected<Command, std::string> uid_copy(std::uint32_t uid, std::string_view mailbox);
  // Removes only this message, not every message another client marked \Deleted.
  Command uid_expunge(std::uint32_t uid);
  // Adds `message`, exactly as given, to `mailbox` marked \Seen: a copy of a message
  // the user sent, which there is no need to read.
  std::expected<Command, std::string> append_seen(std::string_view mailbox, std::string_view message);
  Command logout();

 private:
  std::string next_tag();
  // UID MOVE or UID COPY: one message to another mailbox.
  std::expected<Command, std::string> uid_to_mailbox(std::string_view name, std::uint32_t uid,
                                                     std::string_view mailbox);

  std::uint32_t written_ = 0;
};

}  // namespace mail::engine::imap
