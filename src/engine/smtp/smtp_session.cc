/*
 * Runs an SMTP client session over one connection. open_smtp_session connects, reads the greeting,
 * sends EHLO, upgrades with STARTTLS when the port calls for it, and logs in, stopping at the
 * first step that fails or is refused. After that, command sends a line and reads its reply,
 * send_content writes a DATA block under its own timeouts, and quit sends QUIT. Every reply passes
 * through reader_, which keeps unread bytes between reads. extensions_ holds the capabilities from
 * the latest EHLO, which start_tls and log_in consult.
 */
#include "engine/smtp/smtp_session.h"

#include <utility>

#include "engine/smtp/authenticate.h"

namespace mail::engine::smtp {
namespace {

// The name the client gives itself in EHLO: it has no public name of its own, and
// the machine's name would tell every server more than it needs to know.
constexpr std::string_view client_name = "localhost";

// STARTTLS's go-ahead.
constexpr int ready_to_start_tls = 220;

std::expected<orvo::net::Connection, std::string> connect(const SmtpAccess& access, const SmtpServer& server) {
  // Only the idle and opening timeouts go to the connection; the budget for each step is set
  // through begin_exchange.
  const orvo::net::Timeouts timeouts{.idle = access.timeouts.idle, .opening = access.timeouts.opening};
  if (server.security == SmtpSecurity::implicit_tls) {
    return orvo::net::Connection::connect_tls(access.runtime, access.tls, server.host, server.port, timeouts,
                                              access.stop);
  }
  return orvo::net::Connection::connect_plain(access.runtime, access.tls, server.host, server.port, timeouts,
                                              access.stop);
}

}  // namespace

SmtpSession::SmtpSession(orvo::net::Connection connection, const SessionTimeouts& timeouts)
    : connection_(std::move(connection)), timeouts_(timeouts) {}

std::expected<Reply, std::string> SmtpSession::command(std::string_view line) {
  // Each command opens a new exchange budget. say does not, which lets every prompt of a login
  // share the single budget set in log_in.
  connection_.begin_exchange(timeouts_.command);
  return say(line);
}

std::expected<Reply, std::string> SmtpSession::say(std::string_view line) {
  // The CRLF is appended here, so callers pass the line without one.
  if (auto written = connection_.write_all(std::string(line) + "\r\n"); !written) {
    return std::unexpected(written.error());
  }
  return read_reply();
}

std::expected<Reply, std::string> SmtpSession::send_content(std::string_view block) {
  connection_.begin_exchange(timeouts_.content);
  if (auto written = connection_.write_all(block); !written) return std::unexpected(written.error());
  // The server may take long to accept a message once it is written, so the idle timeout is raised
  // to the acceptance timeout for this read. It is then restored to the normal idle timeout
  // whether the read succeeded or not.
  connection_.set_timeouts({.idle = timeouts_.acceptance, .opening = timeouts_.opening});
  connection_.begin_exchange(timeouts_.acceptance);
  auto answer = read_reply();
  connection_.set_timeouts({.idle = timeouts_.idle, .opening = timeouts_.opening});
  return answer;
}

// Any error from QUIT is dropped; nothing is done with the session afterwards.
void SmtpSession::quit() { [[maybe_unused]] const auto ignored = command("QUIT"); }

std::expected<void, std::string> SmtpSession::read_greeting() {
  connection_.begin_exchange(timeouts_.greeting);
  const auto greeting = read_reply();
  if (!greeting) return std::unexpected(greeting.error());
  // A greeting that is not 2xx, such as 554, fails the session.
  if (!greeting->completed()) return std::unexpected(refusal("the connection", *greeting));
  return {};
}

std::expected<void, std::string> SmtpSession::say_hello() {
  const auto hello = command("EHLO " + std::string(client_name));
  if (!hello) return std::unexpected(hello.error());
  if (!hello->completed()) return std::unexpected(refusal("EHLO", *hello));
  // The list is replaced rather than merged, so the EHLO inside TLS overwrites what was offered in
  // the clear.
  extensions_ = extensions_in(*hello);
  return {};
}

// Everything the server offered before the handshake could have been forged on the
// way, so the offer is asked for again inside TLS.
std::expected<void, std::string> SmtpSession::start_tls() {
  if (!extensions_.offers("STARTTLS")) {
    return std::unexpected("the server does not offer STARTTLS, and mail is never sent in the clear");
  }
  const auto go_ahead = command("STARTTLS");
  if (!go_ahead) return std::unexpected(go_ahead.error());
  // Only exactly 220 lets the handshake begin; any other code is a refusal.
  if (go_ahead->code != ready_to_start_tls) return std::unexpected(refusal("STARTTLS", *go_ahead));
  // Bytes already buffered came in the clear; discarding them before the handshake keeps them from
  // being taken as a reply received inside TLS.
  reader_.discard();
  if (auto secured = connection_.start_tls(); !secured) return secured;
  return say_hello();
}

// The whole of the login, however many prompts it takes, is one exchange.
std::expected<void, std::string> SmtpSession::log_in(const SmtpLogin& login) {
  connection_.begin_exchange(timeouts_.login);
  return authenticate([this](std::string_view line) { return say(line); }, extensions_, login);
}

// Buffered bytes are tried first; the connection is read only when they hold no complete reply.
std::expected<Reply, std::string> SmtpSession::read_reply() {
  while (true) {
    auto reply = reader_.next();
    if (!reply) return std::unexpected(reply.error());
    if (*reply) return std::move(**reply);
    auto bytes = connection_.read_some();
    if (!bytes) return std::unexpected(bytes.error());
    reader_.feed(*bytes);
  }
}

std::expected<SmtpSession, std::string> open_smtp_session(const SmtpAccess& access, const SmtpServer& server,
                                                          const SmtpLogin& login) {
  auto connection = connect(access, server);
  if (!connection) return std::unexpected(connection.error());
  SmtpSession session(std::move(*connection), access.timeouts);
  if (auto greeted = session.read_greeting(); !greeted) return std::unexpected(greeted.error());
  if (auto introduced = session.say_hello(); !introduced) return std::unexpected(introduced.error());
  // An implicit-TLS session skips this, because its EHLO was already sent inside TLS.
  if (server.security == SmtpSecurity::starttls) {
    if (auto secured = session.start_tls(); !secured) return std::unexpected(secured.error());
  }
  // Login always runs, so a session is only returned once the login has succeeded.
  if (auto logged_in = session.log_in(login); !logged_in) return std::unexpected(logged_in.error());
  return session;
}

}  // namespace mail::engine::smtp
