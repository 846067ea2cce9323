#include "validate/smtp_check.h"

#include <variant>

#include "engine/connection_wording.h"
#include "engine/smtp/probe_connection.h"

namespace mail::validate {
namespace {

using engine::smtp::SaslMechanism;

// A password may go by PLAIN or LOGIN, PLAIN first. An access token goes by XOAUTH2,
// as the providers that issue tokens expect it: offered as a password, they refuse it.
engine::smtp::SmtpLogin smtp_login(const engine::live::Credentials& credentials) {
  if (const auto* password = std::get_if<engine::live::PasswordCredential>(&credentials.credential)) {
    return {.user = credentials.login_name,
            .secret = password->password,
            .mechanisms = {SaslMechanism::plain, SaslMechanism::login}};
  }
  return {.user = credentials.login_name,
          .secret = std::get<engine::live::OAuthCredential>(credentials.credential).access_token,
          .mechanisms = {SaslMechanism::xoauth2}};
}

}  // namespace

CheckOutcome check_smtp(const CheckInput& input, const std::stop_token& stop) {
  auto server = engine::smtp::smtp_server_of(input.config);
  if (!server) return std::unexpected(server.error());
  if (const auto redirect = input.options.smtp_port_redirects.find(server->port);
      redirect != input.options.smtp_port_redirects.end()) {
    server->port = redirect->second;
  }
  const engine::smtp::SmtpAccess access{.runtime = *input.tools.runtime, .tls = input.tools.tls, .stop = stop};
  const auto accepted = engine::smtp::probe_connection(access, *server, smtp_login(input.credentials));
  if (!accepted) return std::unexpected(engine::connection_problem_wording(accepted.error()));
  if (!*accepted) return std::unexpected("SMTP server did not accept the connection");
  return {};
}

}  // namespace mail::validate
