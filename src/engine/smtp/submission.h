#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "engine/smtp/envelope.h"
#include "engine/smtp/smtp_session.h"

namespace mail::engine::smtp {

// Why a submission failed: the connection, TLS or login went wrong, in their own
// words; or the server refused a step of it, which speaks of the message and its
// recipients, not of the connection.
struct SubmissionFailure {
  enum class Kind : std::uint8_t { connection = 0, refusal = 1 };
  Kind kind = Kind::connection;
  std::string text;
};

using Submitted = std::expected<void, SubmissionFailure>;

// Hands `message` to the server for every recipient of the envelope: MAIL FROM, one
// RCPT TO each, DATA, then the content. A refusal at any step ends the submission
// with the server's words, and before the content is sent when it can: a message
// goes to all its recipients or to none.
Submitted submit(SmtpSession& session, const Envelope& envelope, std::string_view message);

// The whole of it in a session of its own: connects to `server`, logs in, submits and
// says QUIT.
Submitted submit_message(const SmtpAccess& access, const SmtpServer& server, const SmtpLogin& login,
                         const Envelope& envelope, std::string_view message);

}  // namespace mail::engine::smtp
