#pragma once

#include <string_view>

#include "engine/engine_request.h"

namespace mail::setup {

// "Google" or "Microsoft", as messages name the provider.
std::string_view provider_name(engine::OAuthProvider provider);

// Sign-in with the provider is offered only where its client id is configured.
bool sign_in_available(engine::OAuthProvider provider);

}  // namespace mail::setup
