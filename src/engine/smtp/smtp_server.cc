/*
 * Derives the submission server's host, port and TLS mode from stored account settings, and can
 * replace the port through redirects.
 */
#include "engine/smtp/smtp_server.h"

#include "platform/text/ascii.h"

namespace mail::engine::smtp {
namespace {

constexpr std::uint16_t smtps_port = 465;

}  // namespace

SmtpSecurity security_for(std::uint16_t port) {
  // Only 465 gets implicit TLS; 587, 25 or any other port uses STARTTLS.
  return port == smtps_port ? SmtpSecurity::implicit_tls : SmtpSecurity::starttls;
}

std::expected<SmtpServer, std::string> smtp_server_of(const StoredConfig& config) {
  const std::string_view host = orvo::text::trim_blanks(config.smtp_host);
  if (host.empty()) return std::unexpected("no SMTP host");
  // A port of 0 counts as unset and becomes 465.
  const std::uint16_t port = config.smtp_port == 0 ? smtps_port : config.smtp_port;
  return SmtpServer{.host = std::string(host), .port = port, .security = security_for(port)};
}

SmtpServer redirected(SmtpServer server, const PortRedirects& redirects) {
  // Security is not worked out again, so redirecting 465 to 2465 keeps implicit_tls.
  if (const auto redirect = redirects.find(server.port); redirect != redirects.end()) server.port = redirect->second;
  return server;
}

}  // namespace mail::engine::smtp
