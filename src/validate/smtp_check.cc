/*
 * Verifies SMTP settings by deriving the server from the configuration, applying the options' port
 * redirects, and probing a connection that logs in with the verification credentials.
 */
#include "validate/smtp_check.h"

#include "engine/connection_wording.h"
#include "engine/live/smtp_login.h"
#include "engine/smtp/probe_connection.h"

namespace mail::validate {

CheckOutcome check_smtp(const CheckInput& input, const std::stop_token& stop) {
  const auto server = engine::smtp::smtp_server_of(input.config);
  if (!server) return std::unexpected(server.error());
  const engine::smtp::SmtpAccess access{.runtime = *input.tools.runtime, .tls = input.tools.tls, .stop = stop};
  const auto accepted = engine::smtp::probe_connection(
      access, engine::smtp::redirected(*server, input.options.smtp_port_redirects),
      engine::live::smtp_login(input.credentials));
  // A failed probe is reworded for people; a probe that ran but returned false gets its own fixed
  // message.
  if (!accepted) return std::unexpected(engine::connection_problem_wording(accepted.error()));
  if (!*accepted) return std::unexpected("SMTP server did not accept the connection");
  return {};
}

}  // namespace mail::validate
