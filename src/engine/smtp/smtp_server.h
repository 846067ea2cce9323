#pragma once

#include <cstdint>
#include <expected>
#include <map>
#include <string>

#include "engine/account_config.h"

namespace mail::engine::smtp {

// How the connection to a submission server is secured: it always is, from the first
// byte or after STARTTLS before anything else is said.
enum class SmtpSecurity : std::uint8_t { implicit_tls = 0, starttls = 1 };

struct SmtpServer {
  std::string host;
  std::uint16_t port = 465;
  SmtpSecurity security = SmtpSecurity::implicit_tls;
};

// Port 465 speaks TLS from the first byte; every other port starts in the clear and
// must be upgraded. The account's TLS switch has no say: mail is never submitted in
// the clear.
SmtpSecurity security_for(std::uint16_t port);

// Ports to reach in place of the ones accounts name: how a test sends the standard
// ports to servers of its own.
using PortRedirects = std::map<std::uint16_t, std::uint16_t>;

// `server` on the port `redirects` gives for its own, if any, still secured as its own
// port calls for.
SmtpServer redirected(SmtpServer server, const PortRedirects& redirects);

// The account's submission server: its host without surrounding blanks, port 465 when
// none is set, and the security its port calls for.
std::expected<SmtpServer, std::string> smtp_server_of(const StoredConfig& config);

}  // namespace mail::engine::smtp
