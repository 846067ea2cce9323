#pragma once

#include <chrono>
#include <expected>
#include <string>

#include "oauth/oauth_provider.h"
#include "oauth/token_endpoint.h"
#include "oauth/token_vault.h"
#include "platform/desktop/system_browser.h"

namespace mail::oauth {

// How long the browser has to come back from the provider's page.
inline constexpr std::chrono::seconds redirect_wait_limit{300};

struct SignInRequest {
  OAuthProvider provider = OAuthProvider::Google;
  std::string account_key;  // the tokens are stored under it
  std::string login_hint;   // the address the provider's page suggests; none when empty
};

// How a sign-in reaches the world: tests replace each part.
struct SignInServices {
  TokenEndpoint& endpoint;
  orvo::desktop::OpenUrl open_browser;
  VaultFolder vault_folder;
};

// Signs in through the user's browser: the provider's page is opened with a fresh PKCE
// challenge, the browser comes back to a listener on 127.0.0.1 within `wait_limit`,
// and the code it brings is traded for tokens, which the vault then keeps under the
// account key. Nothing is stored unless all of that succeeded. Blocks the calling
// thread throughout; the errors are sentences for the user.
std::expected<void, std::string> sign_in(const SignInRequest& request, const SignInServices& services,
                                         std::chrono::seconds wait_limit = redirect_wait_limit);

}  // namespace mail::oauth
