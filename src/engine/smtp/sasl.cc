/*
 * Names the SASL mechanisms, picks the caller's first preference that the server offers, and
 * builds PLAIN's single response.
 */
#include "engine/smtp/sasl.h"

#include <array>

#include "platform/crypto/base64.h"

namespace mail::engine::smtp {

std::string_view mechanism_name(SaslMechanism mechanism) {
  static constexpr std::array<std::string_view, 3> names{"PLAIN", "LOGIN", "XOAUTH2"};
  // Indexes follow the enum's values 0 to 2; at throws for any other value.
  return names.at(static_cast<std::size_t>(mechanism));
}

std::optional<SaslMechanism> choose_mechanism(std::span<const SaslMechanism> wanted, const Extensions& server) {
  // The caller's order wins over the server's: wanting {xoauth2, plain} from a server offering
  // "PLAIN XOAUTH2" chooses xoauth2.
  for (const SaslMechanism mechanism : wanted) {
    if (server.offers_auth(mechanism_name(mechanism))) return mechanism;
  }
  return std::nullopt;
}

std::expected<std::string, std::string> plain_response(std::string_view user, std::string_view password) {
  if (user.contains('\0') || password.contains('\0')) {
    return std::unexpected("the user name or password contains a NUL byte");
  }
  // The authorization identity before the first NUL is left empty.
  return orvo::crypto::base64_encode(std::string(1, '\0') + std::string(user) + '\0' + std::string(password));
}

}  // namespace mail::engine::smtp
