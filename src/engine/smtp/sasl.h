#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/smtp/extensions.h"

namespace mail::engine::smtp {

// The ways the client proves who it is. A password goes with PLAIN or LOGIN, an OAuth
// access token with XOAUTH2.
enum class SaslMechanism : std::uint8_t { plain = 0, login = 1, xoauth2 = 2 };

std::string_view mechanism_name(SaslMechanism mechanism);

// Who logs in, with what secret, and the mechanisms the caller is willing to use for
// it, the preferred first.
struct SmtpLogin {
  std::string user;
  std::string secret;
  std::vector<SaslMechanism> mechanisms;
};

// The first of `wanted` that the server advertises, or nothing.
std::optional<SaslMechanism> choose_mechanism(std::span<const SaslMechanism> wanted, const Extensions& server);

// PLAIN's single message, "\0user\0password" in Base64. A NUL in either would shift
// the fields, so it is refused.
std::expected<std::string, std::string> plain_response(std::string_view user, std::string_view password);

}  // namespace mail::engine::smtp
