/*
 * Names OAuth providers for messages and tells whether sign-in with one can be offered, from
 * whether a client id is configured for it.
 */
#include "setup/sign_in_provider.h"

#include "oauth/oauth_provider.h"

namespace mail::setup {

std::string_view provider_name(engine::OAuthProvider provider) {
  switch (provider) {
    case engine::OAuthProvider::Google: return "Google";
    case engine::OAuthProvider::Microsoft: return "Microsoft";
  }
  // Covers a value outside the listed cases.
  return "Google";
}

bool sign_in_available(engine::OAuthProvider provider) {
  return oauth::configured_client_id(provider).has_value();
}

}  // namespace mail::setup
