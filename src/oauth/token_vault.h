#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>

#include "oauth/oauth_tokens.h"

namespace mail::oauth {

// The secret vault's folder; none for the configuration root.
using VaultFolder = std::optional<std::filesystem::path>;

// The tokens the vault holds under `account_key`, read afresh: account setup and
// sign-in write the vault too. The errors are sentences for the user.
std::expected<OAuthTokens, std::string> load_tokens(const VaultFolder& vault, const std::string& account_key);

// Puts `tokens` under `account_key` and saves the vault; the error is the vault's own.
std::expected<void, std::string> store_tokens(const VaultFolder& vault, const std::string& account_key,
                                              const OAuthTokens& tokens);

}  // namespace mail::oauth
