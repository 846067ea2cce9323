#pragma once

#include <cstdint>
#include <expected>
#include <string>

#include "oauth/token_endpoint.h"
#include "oauth/token_vault.h"

namespace mail::oauth {

// Where an account's tokens are kept, and where expired ones are refreshed.
struct TokenSources {
  VaultFolder vault_folder;
  TokenEndpoint& endpoint;
};

// The access token for the account `email` at `now` (seconds since the epoch): the
// stored one while it is fresh, else one refreshed at the provider and stored before
// it is used. The errors are sentences for the user.
std::expected<std::string, std::string> current_access_token(const std::string& email, const TokenSources& sources,
                                                             std::uint64_t now);

}  // namespace mail::oauth
