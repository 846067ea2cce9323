/*
 * Sends a draft. It builds the message, resolves the SMTP server and envelope, submits over SMTP,
 * then files the submitted bytes in the Sent mailbox through a separate IMAP session. Any failure
 * up to and including submission fails the whole send. After the server accepts the message, a
 * filing failure only fills Delivery's copy_problem.
 */
#include "engine/live/send_draft.h"

#include "engine/connection_wording.h"
#include "engine/live/sent_copy.h"
#include "engine/live/smtp_login.h"
#include "engine/smtp/envelope.h"
#include "engine/smtp/message_builder.h"
#include "engine/smtp/submission.h"

namespace mail::engine::live {
namespace {

std::expected<void, std::string> submit(const SendServices& services, const smtp::SmtpServer& server,
                                        const Credentials& credentials, const smtp::Envelope& envelope,
                                        std::string_view message) {
  const ServerAccess& access = services.access;
  // The SMTP side reuses the same runtime, TLS configuration, timeouts and stop token as the IMAP
  // side.
  const smtp::SmtpAccess smtp_access{
      .runtime = access.runtime, .tls = access.tls, .timeouts = access.timeouts, .stop = access.stop};
  // smtp::redirected applies the configured port redirects to the account's server before
  // connecting.
  const auto submitted = smtp::submit_message(smtp_access, smtp::redirected(server, services.smtp_ports),
                                              smtp_login(credentials), envelope, message);
  if (submitted) return {};
  // A refusal quotes the server as it is: read as a connection problem, "Relaying
  // refused" or "domain lookup failed" would send the user to the account's settings
  // when the recipients are what is wrong.
  const smtp::SubmissionFailure& failure = submitted.error();
  if (failure.kind == smtp::SubmissionFailure::Kind::refusal) return std::unexpected(failure.text);
  return std::unexpected(connection_problem_wording(failure.text));
}

std::optional<std::string> file_sent_copy(const ServerAccess& access, const AccountConfig& account,
                                          const Credentials& credentials, std::string_view message) {
  // The IMAP session is opened only after submission and logs out only if filing succeeded. A
  // false result, meaning there is no Sent mailbox, counts as success, so no problem is reported.
  const auto filed = in_session(access, account, credentials,
                                [message](ImapSession& session) { return store_sent_copy(session, message); });
  if (!filed) return filed.error();
  return std::nullopt;
}

}  // namespace

std::expected<Delivery, std::string> send_draft(const SendServices& services, const AccountConfig& account,
                                                const Credentials& credentials, const message::DraftData& draft) {
  const auto message = smtp::build_message(smtp::sender_of(account), draft, services.attachments);
  if (!message) return std::unexpected(message.error());
  const auto server = smtp::smtp_server_of(account);
  if (!server) return std::unexpected(server.error());
  const auto envelope = smtp::build_envelope(account, draft);
  if (!envelope) return std::unexpected(envelope.error());
  if (auto submitted = submit(services, *server, credentials, *envelope, *message); !submitted) {
    return std::unexpected(submitted.error());
  }
  // bytes is the size of the exact text submitted. copy_problem is computed only here, after
  // submission has succeeded.
  return Delivery{.bytes = message->size(),
                  .copy_problem = file_sent_copy(services.access, account, credentials, *message)};
}

}  // namespace mail::engine::live
