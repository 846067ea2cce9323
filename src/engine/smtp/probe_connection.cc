/*
 * Checks an account's submission settings by opening a full session, login included, and sending
 * NOOP.
 */
#include "engine/smtp/probe_connection.h"

namespace mail::engine::smtp {

std::expected<bool, std::string> probe_connection(const SmtpAccess& access, const SmtpServer& server,
                                                  const SmtpLogin& login) {
  auto session = open_smtp_session(access, server, login);
  if (!session) return std::unexpected(session.error());
  const auto noop = session->command("NOOP");
  if (!noop) return std::unexpected(noop.error());
  // The reply to QUIT is ignored; only whether NOOP got a 2xx decides the result.
  session->quit();
  return noop->completed();
}

}  // namespace mail::engine::smtp
