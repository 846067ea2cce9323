/*
 * Picks the credential the checks log in with from the configured sign-in kind. A Password account
 * uses the typed password; any other kind uses the access token read from the secret vault under
 * the account's email.
 */
#include "validate/verification_credentials.h"

#include "oauth/oauth_tokens.h"
#include "platform/accounts/secret_vault.h"

namespace mail::validate {
namespace {

using engine::live::Credential;

std::expected<Credential, std::string> typed_password(const engine::StoredConfig& config) {
  // An empty password is refused here, before any connection is tried.
  if (config.password.empty()) return std::unexpected("enter a password to verify the account");
  return engine::live::PasswordCredential{config.password};
}

std::expected<Credential, std::string> stored_access_token(const engine::StoredConfig& config,
                                                           const std::optional<std::filesystem::path>& vault_folder) {
  using orvo::accounts::SecretVault;
  // A given folder opens the vault there; otherwise the default vault is opened.
  const auto vault = vault_folder ? SecretVault::open_in(*vault_folder) : SecretVault::open();
  if (!vault) return std::unexpected(vault.error());
  // Any failed read counts as no token stored yet.
  const auto secret = vault->get({config.email});
  if (!secret) return std::unexpected("sign in first — no OAuth token stored yet");
  auto tokens = oauth::oauth_tokens_from_json(*secret);
  // A secret that does not decode as OAuth tokens is reported as the wrong kind of credential.
  if (!tokens) return std::unexpected("stored credential is not an OAuth token");
  if (tokens->access_token.empty()) return std::unexpected("stored OAuth token is empty; sign in again");
  return engine::live::OAuthCredential{std::move(tokens->access_token)};
}

}  // namespace

std::expected<engine::live::Credentials, std::string> verification_credentials(
    const engine::StoredConfig& config, const std::optional<std::filesystem::path>& vault_folder) {
  auto credential =
      config.auth == engine::AuthKind::Password ? typed_password(config) : stored_access_token(config, vault_folder);
  if (!credential) return std::unexpected(credential.error());
  // The login name is derived by engine::login_name from the whole configuration, not copied from
  // the email field.
  return engine::live::Credentials{.login_name = engine::login_name(config), .credential = std::move(*credential)};
}

}  // namespace mail::validate
