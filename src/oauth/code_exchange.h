#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "oauth/oauth_tokens.h"
#include "oauth/token_endpoint.h"

namespace mail::oauth {

// An authorization code as the browser brought it back, with what proves it ours.
struct AuthorizationCode {
  std::string code;
  std::string redirect_uri;   // the one the provider's page was given
  std::string code_verifier;  // the one behind the page's code challenge
};

// Trades `authorization` for tokens at the provider's token endpoint, received at `now`.
std::expected<OAuthTokens, std::string> exchange_code(TokenEndpoint& endpoint, OAuthProvider provider,
                                                      std::string_view client_id,
                                                      const AuthorizationCode& authorization, std::uint64_t now);

}  // namespace mail::oauth
