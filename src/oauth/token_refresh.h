#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "oauth/oauth_tokens.h"
#include "oauth/token_endpoint.h"

namespace mail::oauth {

// Trades the refresh token of `expired` for a new access token, received at `now`.
// When the provider sends no new refresh token the old one stays in use.
std::expected<OAuthTokens, std::string> refresh_tokens(TokenEndpoint& endpoint, OAuthProvider provider,
                                                       std::string_view client_id, const OAuthTokens& expired,
                                                       std::uint64_t now);

}  // namespace mail::oauth
