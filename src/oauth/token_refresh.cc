/*
 * Trades a stored refresh token at the token endpoint for fresh tokens. The answer is read with
 * read_token_response, and the fields it leaves out are filled in here.
 */
#include "oauth/token_refresh.h"

#include "oauth/token_response.h"

namespace mail::oauth {

std::expected<OAuthTokens, std::string> refresh_tokens(TokenEndpoint& endpoint, OAuthProvider provider,
                                                       std::string_view client_id, const OAuthTokens& expired,
                                                       std::uint64_t now) {
  const auto answer = endpoint.post(provider, {{"grant_type", "refresh_token"},
                                               {"client_id", std::string(client_id)},
                                               {"refresh_token", expired.refresh_token}});
  if (!answer) return std::unexpected(answer.error());
  auto fresh = read_token_response(*answer);
  // The message carries the endpoint's whole body, where a refusal explains itself.
  if (!fresh) return std::unexpected("token refresh rejected: " + *answer);
  // An answer without a refresh token keeps the old one, so the next refresh still has a token to
  // send.
  if (fresh->refresh_token.empty()) fresh->refresh_token = expired.refresh_token;
  // read_token_response leaves obtained_at at 0. Setting it here makes is_expired measure the
  // lifetime from this refresh.
  fresh->obtained_at = now;
  return std::move(*fresh);
}

}  // namespace mail::oauth
