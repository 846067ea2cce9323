#pragma once

#include <expected>
#include <string>
#include <variant>

#include "engine/account_config.h"
#include "oauth/access_token.h"

namespace mail::engine::live {

struct PasswordCredential {
  std::string password;
};

struct OAuthCredential {
  std::string access_token;
};

using Credential = std::variant<PasswordCredential, OAuthCredential>;

// Who logs in, and with what.
struct Credentials {
  std::string login_name;
  Credential credential;
};

using oauth::TokenSources;

// The account's login name and credential, resolved afresh for each request: a
// password account's password, or an OAuth account's access token from the vault,
// refreshed and stored back first when it has expired. The errors are sentences for
// the user.
std::expected<Credentials, std::string> resolve_credentials(const AccountConfig& account, const TokenSources& tokens);

}  // namespace mail::engine::live
