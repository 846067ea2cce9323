#pragma once

#include <expected>
#include <functional>
#include <string>
#include <string_view>

#include "engine/smtp/extensions.h"
#include "engine/smtp/reply.h"
#include "engine/smtp/sasl.h"

namespace mail::engine::smtp {

// Sends one line to the server and returns its whole reply.
using Say = std::function<std::expected<Reply, std::string>(std::string_view line)>;

// Logs in with the first of the login's mechanisms that the server `offered`; none of
// them gives "No compatible authentication mechanism was found". A refusal quotes the
// server's reply, whose 535 says the secret was wrong.
std::expected<void, std::string> authenticate(const Say& say, const Extensions& offered, const SmtpLogin& login);

}  // namespace mail::engine::smtp
