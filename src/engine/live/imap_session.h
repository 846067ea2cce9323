#pragma once

#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/account_config.h"
#include "engine/imap/command.h"
#include "engine/imap/command_writer.h"
#include "engine/imap/response.h"
#include "engine/imap/response_limits.h"
#include "engine/imap/response_parser.h"
#include "engine/live/credentials.h"
#include "engine/live/session_timeouts.h"
#include "engine/mailbox_map.h"
#include "platform/net/connection.h"

namespace mail::engine::live {

// Sees each command of an operation as it is sent, without its tag and line end. The
// login is not shown: it carries the password.
using CommandObserver = std::function<void(std::string_view command)>;

// Hears each text a server marks [ALERT], words it requires people to be shown,
// whichever command's answer brought it.
using AlertObserver = std::function<void(std::string_view text)>;

// Sessions are made only by open_session() (open_session.h).
struct ServerAccess;

// Takes an untagged response as it arrives, answering whether it did; the ones it
// leaves are kept for the completion. Answers too large to hold at once, such as
// message bodies, are consumed this way one by one.
using UntaggedTaker = std::function<bool(imap::Response& response)>;

// A command's answer: the untagged responses that came with it, then its completion.
struct Completion {
  std::vector<imap::Response> untagged;
  imap::StatusResponse status;
};

// One authenticated IMAP connection, for one operation. Each command waits for its
// completion before the next is written: nothing is pipelined, so a server that closes
// early cannot cut off the tail of an answer still wanted.
class ImapSession {
 public:
  imap::CommandWriter& commands() { return writer_; }
  [[nodiscard]] const imap::ResponseLimits& limits() const { return limits_; }

  // The command's answer whatever its condition; an error when none came, when the
  // command could not be written, or when the untagged responses kept outgrow the
  // limits. `take`, when given, sees each untagged response first.
  std::expected<Completion, std::string> send(const std::expected<imap::Command, std::string>& command,
                                              const UntaggedTaker& take = {});

  // send(), with a NO or BAD completion turned into an error carrying the server's text.
  std::expected<std::vector<imap::Response>, std::string> run(const std::expected<imap::Command, std::string>& command,
                                                              const UntaggedTaker& take = {});

  // Whether the server offers `capability` ("MOVE", "UIDPLUS") once logged in. Known
  // without asking where the greeting or the login's answer listed them; else asked
  // once per session.
  std::expected<bool, std::string> supports(std::string_view capability);

  // Which mailbox holds each folder (list_folders.h), listed when first wanted and
  // then kept for the rest of the session.
  std::expected<MailboxMap, std::string> mailbox_map();

 private:
  // Answers a continuation request that arrives once the whole command has been sent.
  using Continue = std::function<std::expected<std::string, std::string>(const imap::ContinuationRequest&)>;

  ImapSession(orvo::net::Connection connection, const SessionTimeouts& timeouts, CommandObserver observer,
              AlertObserver alerts, imap::ResponseLimits limits);

  // Whether the greeting says the connection is authenticated already (PREAUTH).
  std::expected<bool, std::string> read_greeting();
  std::expected<void, std::string> log_in(const Credentials& credentials);
  std::expected<Completion, std::string> authenticate_xoauth2(std::string_view user, std::string_view access_token);
  // Keeps the capabilities a login's answer lists: they replace the greeting's, which
  // may have described the server before it knew who the user was.
  void note_capabilities(const Completion& login);

  std::expected<Completion, std::string> exchange(const std::expected<imap::Command, std::string>& command,
                                                  const Continue& answer, const UntaggedTaker& take = {});
  std::expected<imap::Response, std::string> next_response();
  void note_alert(const imap::Response& response) const;
  void pass_on_alert(const imap::StatusResponse& status) const;
  std::expected<void, std::string> write(std::string_view bytes);

  friend std::expected<ImapSession, std::string> open_session(const ServerAccess& access, const AccountConfig& account,
                                                              const Credentials& credentials);

  orvo::net::Connection connection_;
  imap::ResponseLimits limits_;
  imap::ResponseParser parser_;
  imap::CommandWriter writer_;
  SessionTimeouts timeouts_;
  CommandObserver observer_;
  AlertObserver alerts_;
  std::optional<imap::Capabilities> capabilities_;
  std::optional<MailboxMap> mailboxes_;
};

// The server's words after a completion's condition, response code included, as
// "[ALERT] Mailbox is full".
std::string server_text(const imap::StatusResponse& status);

}  // namespace mail::engine::live
