#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "engine/smtp/envelope.h"
#include "engine/smtp/smtp_session.h"

namespace mail::engine::smtp {

// Hands `message` to the server for every recipient of the envelope: MAIL FROM, one
// RCPT TO each, DATA, then the content. A refusal at any step ends the submission
// with the server's words, and before the content is sent when it can: a message
// goes to all its recipients or to none.
std::expected<void, std::string> submit(SmtpSession& session, const Envelope& envelope, std::string_view message);

// The whole of it in a session of its own: connects to `server`, logs in, submits and
// says QUIT. The errors are the connection's or the server's own words.
std::expected<void, std::string> submit_message(const SmtpAccess& access, const SmtpServer& server,
                                                const SmtpLogin& login, const Envelope& envelope,
                                                std::string_view message);

}  // namespace mail::engine::smtp
