/*
 * Runs the SMTP submission dialogue over a session that is already open, or over one it opens
 * itself. Each step sends one command through SmtpSession::command and checks the reply with a
 * Reply member chosen for that step. A reply that never arrives becomes a connection failure, and
 * an unwanted reply becomes a refusal that quotes the server. submit stops at the first step that
 * fails, so a refused recipient ends it before DATA. submit_message says QUIT only after a full
 * submission.
 */
#include "engine/smtp/submission.h"

#include "engine/smtp/data_block.h"

namespace mail::engine::smtp {
namespace {

using Accepts = bool (Reply::*)() const;

std::unexpected<SubmissionFailure> broken(std::string text) {
  return std::unexpected(SubmissionFailure{.kind = SubmissionFailure::Kind::connection, .text = std::move(text)});
}

std::unexpected<SubmissionFailure> refused(std::string_view step, const Reply& reply) {
  return std::unexpected(SubmissionFailure{.kind = SubmissionFailure::Kind::refusal, .text = refusal(step, reply)});
}

// One step of the dialogue, which goes on only when `accepts` holds for the answer.
Submitted step(SmtpSession& session, std::string_view line, std::string_view name,
               Accepts accepts = &Reply::completed) {
  const auto reply = session.command(line);
  if (!reply) return broken(reply.error());
  // The member pointer lets DATA require its go-ahead while every other step requires completion,
  // with one code path for both.
  if (!((*reply).*accepts)()) return refused(name, *reply);
  return {};
}

}  // namespace

Submitted submit(SmtpSession& session, const Envelope& envelope, std::string_view message) {
  if (auto accepted = step(session, "MAIL FROM:<" + envelope.reverse_path + ">", "MAIL FROM"); !accepted) {
    return accepted;
  }
  for (const std::string& recipient : envelope.recipients) {
    if (auto accepted = step(session, "RCPT TO:<" + recipient + ">", "RCPT TO"); !accepted) return accepted;
  }
  // DATA's go-ahead is a 354, which asks for the content.
  if (auto accepted = step(session, "DATA", "DATA", &Reply::wants_more); !accepted) return accepted;
  // Reached only after MAIL FROM, every RCPT TO and DATA were accepted.
  const auto verdict = session.send_content(data_block(message));
  if (!verdict) return broken(verdict.error());
  if (!verdict->completed()) return refused("the message", *verdict);
  return {};
}

Submitted submit_message(const SmtpAccess& access, const SmtpServer& server, const SmtpLogin& login,
                         const Envelope& envelope, std::string_view message) {
  auto session = open_smtp_session(access, server, login);
  if (!session) return broken(session.error());
  if (auto submitted = submit(*session, envelope, message); !submitted) return submitted;
  // When a step fails, the early return skips this, and the session is dropped without QUIT.
  session->quit();
  return {};
}

}  // namespace mail::engine::smtp
