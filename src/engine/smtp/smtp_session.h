#pragma once

#include <expected>
#include <stop_token>
#include <string>
#include <string_view>

#include "engine/session_timeouts.h"
#include "engine/smtp/extensions.h"
#include "engine/smtp/reply.h"
#include "engine/smtp/reply_reader.h"
#include "engine/smtp/sasl.h"
#include "engine/smtp/smtp_server.h"
#include "platform/net/connection.h"

namespace mail::engine::smtp {

// What opening a session takes from its caller.
struct SmtpAccess {
  orvo::net::Runtime& runtime;
  const orvo::net::TlsConfig& tls;
  SessionTimeouts timeouts;
  // Ends every wait for the server at once when requested.
  std::stop_token stop;
};

// One secured and authenticated SMTP connection, for one submission or check. Each
// command waits for its reply before the next is written: nothing is pipelined. The
// handshake after STARTTLS counts as part of that command.
// Errors carry the connection's or the server's own words (a refusal quotes the
// server's reply, code first); the caller turns them into sentences for people.
class SmtpSession {
 public:
  // Sends one command line, without its line end, and returns the server's whole
  // reply whatever its code; an error when none came.
  std::expected<Reply, std::string> command(std::string_view line);

  // Sends a message's content as data_block() writes it, once DATA has been given
  // the go-ahead, and returns the server's answer to it.
  std::expected<Reply, std::string> send_content(std::string_view block);

  // What the server offered in its last answer to EHLO, the one given inside TLS.
  [[nodiscard]] const Extensions& extensions() const { return extensions_; }

  // Says goodbye. The session's work is done by then, so the answer does not matter.
  void quit();

 private:
  SmtpSession(orvo::net::Connection connection, const SessionTimeouts& timeouts);

  std::expected<void, std::string> read_greeting();
  std::expected<void, std::string> say_hello();
  std::expected<void, std::string> start_tls();
  std::expected<void, std::string> log_in(const SmtpLogin& login);
  // One line and its reply, within the exchange under way.
  std::expected<Reply, std::string> say(std::string_view line);
  std::expected<Reply, std::string> read_reply();

  friend std::expected<SmtpSession, std::string> open_smtp_session(const SmtpAccess& access, const SmtpServer& server,
                                                                   const SmtpLogin& login);

  orvo::net::Connection connection_;
  ReplyReader reader_;
  SessionTimeouts timeouts_;
  Extensions extensions_;
};

// Connects to `server`, secured as it says, reads the greeting, introduces the
// client with EHLO (again inside TLS after STARTTLS) and logs in with the first of the
// login's mechanisms that the server offers.
std::expected<SmtpSession, std::string> open_smtp_session(const SmtpAccess& access, const SmtpServer& server,
                                                          const SmtpLogin& login);

}  // namespace mail::engine::smtp
