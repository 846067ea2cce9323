/*
 * Supplies an account's access token. The stored tokens are used while unexpired. Otherwise they
 * are refreshed at the provider found from the address and saved back to the vault before the new
 * token is returned. Each step's failure comes back as text for the user.
 */
#include "oauth/access_token.h"

#include <fmt/format.h>

#include "oauth/oauth_provider.h"
#include "oauth/token_refresh.h"

namespace mail::oauth {
namespace {

std::expected<OAuthTokens, std::string> refreshed_tokens(const std::string& email, const OAuthTokens& expired,
                                                         const TokenSources& sources, std::uint64_t now) {
  const auto provider = provider_for_address(email);
  if (!provider) return std::unexpected("cannot refresh: unknown OAuth provider");
  const auto client_id = configured_client_id(*provider);
  if (!client_id) {
    return std::unexpected(fmt::format("set {} to refresh the token", provider_facts(*provider).client_id_variable));
  }
  // Checked after the provider and client id, so a missing configuration is reported before a
  // missing refresh token.
  if (expired.refresh_token.empty()) {
    return std::unexpected("access token expired and no refresh token; sign in again");
  }
  auto fresh = refresh_tokens(sources.endpoint, *provider, *client_id, expired, now);
  // On failure, the endpoint's error passes back unchanged.
  if (!fresh) return fresh;
  // Failing now, rather than using the token this once, tells the user at once that
  // the sign-in will not outlast this request.
  if (auto stored = store_tokens(sources.vault_folder, email, *fresh); !stored) {
    return std::unexpected("could not save refreshed sign-in credentials: " + stored.error());
  }
  return fresh;
}

}  // namespace

std::expected<std::string, std::string> current_access_token(const std::string& email, const TokenSources& sources,
                                                             std::uint64_t now) {
  auto stored = load_tokens(sources.vault_folder, email);
  // Without loadable tokens, the call ends here and no refresh is tried.
  if (!stored) return std::unexpected(stored.error());
  if (!is_expired(*stored, now)) return std::move(stored->access_token);
  auto fresh = refreshed_tokens(email, *stored, sources, now);
  if (!fresh) return std::unexpected(fresh.error());
  return std::move(fresh->access_token);
}

}  // namespace mail::oauth
