#pragma once

#include <expected>
#include <string>

#include "engine/smtp/sasl.h"
#include "engine/smtp/smtp_server.h"
#include "engine/smtp/smtp_session.h"

namespace mail::engine::smtp {

// Proves that mail could be submitted to `server` with `login` without submitting
// any: opens a session, sends NOOP and QUIT. True when the server accepted the NOOP;
// an error when the session could not be opened.
std::expected<bool, std::string> probe_connection(const SmtpAccess& access, const SmtpServer& server,
                                                  const SmtpLogin& login);

}  // namespace mail::engine::smtp
