/*
 * Runs IMAP commands over one connection, one at a time. A command is written, then exchange()
 * reads responses through the parser until the tagged status carrying its tag arrives.
 * Continuation requests are answered with the command's remaining literal parts, then with a
 * caller-supplied answer. A taker may consume untagged responses; the rest are kept under a memory
 * cap. Each exchange is timed with the greeting, login or command timeout. Capabilities and the
 * mailbox map are fetched on first need and cached, and ALERT codes go to an observer as responses
 * arrive.
 */
#include "engine/live/imap_session.h"

#include <utility>

#include "engine/connection_wording.h"
#include "engine/imap/capabilities.h"
#include "engine/imap/response_memory.h"
#include "engine/imap/xoauth2.h"
#include "engine/live/list_folders.h"

namespace mail::engine::live {
namespace {

// Ordinary commands supply all their literals up front, so any request beyond them is an error.
std::expected<std::string, std::string> refuse_continuation(const imap::ContinuationRequest&) {
  return std::unexpected("the server asked for more of a command already sent in full");
}

// The command as the observer sees it: "A7 UID SEARCH ALL\r\n" becomes "UID SEARCH ALL".
std::string without_tag(const imap::Command& command) {
  std::string text;
  for (const std::string& part : command.parts) text += part;
  // Drops the tag and the space after it.
  text.erase(0, command.tag.size() + 1);
  if (text.ends_with("\r\n")) text.resize(text.size() - 2);
  return text;
}

}  // namespace

// Puts the bracketed response code back before the text. For example, code TRYCREATE with no
// arguments and text "No such mailbox" gives "[TRYCREATE] No such mailbox".
std::string server_text(const imap::StatusResponse& status) {
  if (!status.code) return status.text;
  std::string text = "[" + status.code->name;
  if (!status.code->arguments.empty()) text += " " + status.code->arguments;
  text += "]";
  if (!status.text.empty()) text += " " + status.text;
  return text;
}

ImapSession::ImapSession(orvo::net::Connection connection, const SessionTimeouts& timeouts, CommandObserver observer,
                         AlertObserver alerts, imap::ResponseLimits limits)
    : connection_(std::move(connection)),
      limits_(limits),
      parser_(limits),
      timeouts_(timeouts),
      observer_(std::move(observer)),
      alerts_(std::move(alerts)) {}

std::expected<Completion, std::string> ImapSession::send(const std::expected<imap::Command, std::string>& command,
                                                         const UntaggedTaker& take) {
  // The observer sees only a command that was built; a build error goes on to exchange, which
  // returns it.
  if (command && observer_) observer_(without_tag(*command));
  // Each command gets a fresh timed exchange with the command timeout.
  connection_.begin_exchange(timeouts_.command);
  return exchange(command, refuse_continuation, take);
}

std::expected<std::vector<imap::Response>, std::string> ImapSession::run(
    const std::expected<imap::Command, std::string>& command, const UntaggedTaker& take) {
  auto completion = send(command, take);
  if (!completion) return std::unexpected(completion.error());
  // A NO or BAD becomes an error carrying the server's text, and the untagged responses gathered
  // before it are discarded.
  if (completion->status.condition != imap::Condition::ok) return std::unexpected(server_text(completion->status));
  return std::move(completion->untagged);
}

std::expected<bool, std::string> ImapSession::read_greeting() {
  connection_.begin_exchange(timeouts_.greeting);
  const auto greeting = next_response();
  if (!greeting) return std::unexpected(greeting.error());
  const auto* status = std::get_if<imap::StatusResponse>(&*greeting);
  // The greeting must be an untagged status; anything else is not an IMAP greeting.
  if (status == nullptr || !status->tag.empty()) {
    return std::unexpected(connection_problem_wording("the server did not greet"));
  }
  // Capabilities listed in the greeting's code spare a CAPABILITY command later.
  capabilities_ = imap::capabilities_in(*status);
  // true means PREAUTH, the session is already signed in; false means OK and sign-in is still
  // needed. BYE or anything else is an error.
  if (status->condition == imap::Condition::preauth) return true;
  if (status->condition == imap::Condition::ok) return false;
  return std::unexpected(connection_problem_wording(server_text(*status)));
}

std::expected<void, std::string> ImapSession::log_in(const Credentials& credentials) {
  const auto* password = std::get_if<PasswordCredential>(&credentials.credential);
  connection_.begin_exchange(timeouts_.login);
  // LOGIN carries the password in its own parts, so no further continuation is expected. Any
  // credential that is not a password is taken to be OAuth.
  const auto completion = password != nullptr
                              ? exchange(writer_.login(credentials.login_name, password->password), refuse_continuation)
                              : authenticate_xoauth2(credentials.login_name,
                                                     std::get<OAuthCredential>(credentials.credential).access_token);
  if (!completion) return std::unexpected(completion.error());
  if (completion->status.condition != imap::Condition::ok) {
    // The refusal is reworded for people, which would drop what it marks as an alert.
    pass_on_alert(completion->status);
    return std::unexpected(connection_problem_wording(server_text(completion->status)));
  }
  // Capabilities reported at sign-in replace any that were noted from the greeting.
  note_capabilities(*completion);
  return {};
}

void ImapSession::note_capabilities(const Completion& login) {
  // The tagged status's code is applied first, and an untagged CAPABILITY response in the loop
  // overrides it.
  if (auto listed = imap::capabilities_in(login.status)) capabilities_ = std::move(listed);
  for (const imap::Response& response : login.untagged) {
    if (const auto* listed = std::get_if<imap::Capabilities>(&response)) capabilities_ = *listed;
  }
}

std::expected<bool, std::string> ImapSession::supports(std::string_view capability) {
  if (!capabilities_) {
    const auto asked = run(writer_.capability());
    if (!asked) return std::unexpected(asked.error());
    // Set even when the server sent no CAPABILITY response, so the empty list is cached and the
    // command is not repeated.
    capabilities_.emplace();
    for (const imap::Response& response : *asked) {
      if (const auto* listed = std::get_if<imap::Capabilities>(&response)) capabilities_ = *listed;
    }
  }
  return imap::has_capability(*capabilities_, capability);
}

std::expected<MailboxMap, std::string> ImapSession::mailbox_map() {
  // Listed on first use and reused for the rest of the session. A failed listing is not cached, so
  // the next call tries again.
  if (!mailboxes_) {
    auto folders = list_folders(*this);
    if (!folders) return std::unexpected(folders.error());
    mailboxes_ = std::move(folders->mailboxes);
  }
  return *mailboxes_;
}

std::expected<Completion, std::string> ImapSession::authenticate_xoauth2(std::string_view user,
                                                                         std::string_view access_token) {
  const auto token_response = imap::xoauth2_response(user, access_token);
  if (!token_response) return std::unexpected(token_response.error());
  // Captured by reference, so the count persists across the lambda's calls within this one
  // exchange.
  int requests = 0;
  // The first request asks for the token. A refused token brings a second, carrying
  // the server's reasons, which must be acknowledged before the refusal itself comes.
  return exchange(writer_.authenticate_xoauth2(),
                  [&](const imap::ContinuationRequest&) -> std::expected<std::string, std::string> {
                    switch (++requests) {
                      case 1:
                        return *token_response;
                      case 2:
                        return std::string(imap::xoauth2_error_acknowledgement);
                      default:
                        // A third request ends sign-in with an error rather than being answered
                        // again.
                        return std::unexpected("the server kept asking for more during sign-in");
                    }
                  });
}

std::expected<Completion, std::string> ImapSession::exchange(
    const std::expected<imap::Command, std::string>& written_command, const Continue& answer,
    const UntaggedTaker& take) {
  if (!written_command) return std::unexpected(written_command.error());
  const imap::Command& command = *written_command;
  // Only the first part goes out up front; each following part is a literal that waits for the
  // server's go-ahead.
  if (auto written = write(command.parts.front()); !written) return std::unexpected(written.error());
  std::size_t next_part = 1;
  Completion completion;
  std::size_t kept_memory = 0;
  while (true) {
    auto response = next_response();
    if (!response) return std::unexpected(response.error());
    // Only this command's tag completes it. Untagged statuses fall through and are kept as
    // untagged responses.
    if (auto* status = std::get_if<imap::StatusResponse>(&*response); status != nullptr && status->tag == command.tag) {
      completion.status = std::move(*status);
      return completion;
    }
    if (const auto* request = std::get_if<imap::ContinuationRequest>(&*response)) {
      // Before the command is complete, a request is the go-ahead for its next literal.
      const auto more = next_part < command.parts.size() ? command.parts[next_part++] : answer(*request);
      if (!more) return std::unexpected(more.error());
      if (auto written = write(*more); !written) return std::unexpected(written.error());
      continue;
    }
    // A response the taker consumes is neither counted nor kept, which lets message bodies stream
    // past the memory cap.
    if (take && take(*response)) continue;
    // The cap counts parsed memory, not wire bytes. It is checked after each addition, so the
    // response that crosses the cap fails the command.
    kept_memory += imap::held_memory(*response);
    if (kept_memory > limits_.max_untagged_memory) {
      return std::unexpected(imap::sent_too_much("too much data for one command", limits_.max_untagged_memory));
    }
    completion.untagged.push_back(std::move(*response));
  }
}

std::expected<imap::Response, std::string> ImapSession::next_response() {
  while (true) {
    // Bytes already buffered are parsed first; the connection is read only when they hold no
    // complete response.
    auto response = parser_.next();
    if (!response) return std::unexpected(response.error());
    if (*response) {
      // Every response is checked for an alert as it is read, whichever exchange it belongs to.
      note_alert(**response);
      return std::move(**response);
    }
    auto bytes = connection_.read_some();
    // A read failure or timeout is reworded for the user and ends the exchange.
    if (!bytes) return std::unexpected(connection_problem_wording(bytes.error()));
    parser_.feed(*bytes);
  }
}

// A command's refusal is left out: the error that quotes the refusal carries its alert.
void ImapSession::note_alert(const imap::Response& response) const {
  const auto* status = std::get_if<imap::StatusResponse>(&response);
  // Untagged statuses and tagged OKs pass their alert on; continuation requests and data responses
  // carry none.
  if (status != nullptr && (status->tag.empty() || status->condition == imap::Condition::ok)) pass_on_alert(*status);
}

void ImapSession::pass_on_alert(const imap::StatusResponse& status) const {
  // Only the ALERT code counts, and the alert passed on is the status text, not the code's
  // arguments.
  if (alerts_ && status.code && status.code->name == "ALERT") alerts_(status.text);
}

std::expected<void, std::string> ImapSession::write(std::string_view bytes) {
  // A write failure is reworded for the user in the same way as a read failure.
  auto written = connection_.write_all(bytes);
  if (!written) return std::unexpected(connection_problem_wording(written.error()));
  return {};
}

}  // namespace mail::engine::live
