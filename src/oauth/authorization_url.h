#pragma once

#include <string>

#include "oauth/oauth_provider.h"

namespace mail::oauth {

// What the provider's sign-in page is asked for.
struct AuthorizationRequest {
  OAuthProvider provider = OAuthProvider::Google;
  std::string client_id;
  std::string redirect_uri;
  std::string code_challenge;
  std::string state;
  std::string login_hint;  // the address the page suggests; left out when empty
};

// The provider's authorization endpoint with the request as its query: the common
// parameters in a fixed order, then the provider's own, then the login hint; every
// value percent-encoded.
std::string authorization_url(const AuthorizationRequest& request);

}  // namespace mail::oauth
