/*
 * Picks a credential by the account's auth kind and pairs it with the login name. OAuth tokens are
 * looked up against the current time. An error from either path is returned as it stands.
 */
#include "engine/live/credentials.h"

#include <chrono>

#include "engine/unix_time.h"

namespace mail::engine::live {
namespace {

std::expected<Credential, std::string> password_credential(const AccountConfig& account) {
  // An empty password is treated as unset rather than sent to the server.
  if (account.password.empty()) return std::unexpected("no password set for this account");
  return PasswordCredential{account.password};
}

std::expected<Credential, std::string> oauth_credential(const AccountConfig& account, const TokenSources& tokens) {
  // The current time in Unix seconds lets the token lookup judge whether the stored token has
  // expired.
  auto token = oauth::current_access_token(account.email, tokens, unix_seconds(std::chrono::system_clock::now()));
  if (!token) return std::unexpected(token.error());
  return OAuthCredential{std::move(*token)};
}

}  // namespace

std::expected<Credentials, std::string> resolve_credentials(const AccountConfig& account, const TokenSources& tokens) {
  auto credential =
      account.auth == AuthKind::Password ? password_credential(account) : oauth_credential(account, tokens);
  if (!credential) return std::unexpected(credential.error());
  return Credentials{.login_name = login_name(account), .credential = std::move(*credential)};
}

}  // namespace mail::engine::live
