/*
 * Performs the authorization-code grant. It posts the code, its redirect URI and the code verifier
 * to the provider's token endpoint, then reads the answer into tokens stamped with the caller's
 * time.
 */
#include "oauth/code_exchange.h"

#include "oauth/token_response.h"

namespace mail::oauth {

std::expected<OAuthTokens, std::string> exchange_code(TokenEndpoint& endpoint, OAuthProvider provider,
                                                      std::string_view client_id,
                                                      const AuthorizationCode& authorization, std::uint64_t now) {
  const auto answer = endpoint.post(provider, {{"grant_type", "authorization_code"},
                                               {"client_id", std::string(client_id)},
                                               {"redirect_uri", authorization.redirect_uri},
                                               {"code", authorization.code},
                                               {"code_verifier", authorization.code_verifier}});
  if (!answer) return std::unexpected(answer.error());
  auto tokens = read_token_response(*answer);
  // An answer that does not read as tokens, such as an error document, is quoted whole in the
  // message.
  if (!tokens) return std::unexpected("token endpoint rejected exchange: " + *answer);
  // The time comes from the caller's clock, not from the server's answer.
  tokens->obtained_at = now;
  return std::move(*tokens);
}

}  // namespace mail::oauth
