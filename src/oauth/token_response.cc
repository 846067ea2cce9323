/*
 * Reads a token endpoint's JSON answer into OAuthTokens, keeping only the fields that have the
 * expected types.
 */
#include "oauth/token_response.h"

#include <nlohmann/json.hpp>

namespace mail::oauth {

std::optional<OAuthTokens> read_token_response(std::string_view body) {
  // Malformed JSON yields a discarded value, which is not an object, so it returns nullopt below.
  // Plain json is used here, so a repeated key keeps its last value.
  const auto json = nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
  if (!json.is_object()) return std::nullopt;
  const auto access_token = json.find("access_token");
  if (access_token == json.end() || !access_token->is_string() || access_token->get<std::string>().empty()) {
    return std::nullopt;
  }
  OAuthTokens tokens{.access_token = access_token->get<std::string>()};
  if (const auto refresh = json.find("refresh_token"); refresh != json.end() && refresh->is_string()) {
    tokens.refresh_token = refresh->get<std::string>();
  }
  // A negative, fractional or string lifetime leaves expires_in at 0, which is_expired treats as
  // already expired.
  if (const auto lifetime = json.find("expires_in"); lifetime != json.end() && lifetime->is_number_unsigned()) {
    tokens.expires_in = lifetime->get<std::uint64_t>();
  }
  return tokens;
}

}  // namespace mail::oauth
