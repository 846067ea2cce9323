/*
 * Reads and writes one account's OAuth tokens in the secret vault as oauth_tokens JSON. The vault
 * is opened in the given folder, or at its default place when none is given.
 */
#include "oauth/token_vault.h"

#include "platform/accounts/secret_vault.h"

namespace mail::oauth {
namespace {

using orvo::accounts::AccountId;
using orvo::accounts::SecretVault;

}  // namespace

std::expected<OAuthTokens, std::string> load_tokens(const VaultFolder& vault, const std::string& account_key) {
  // The vault is opened on every call and never kept, so writes made since an earlier call are
  // seen.
  const auto opened = vault ? SecretVault::open_in(*vault) : SecretVault::open();
  if (!opened) return std::unexpected(opened.error());
  const auto secret = opened->get(AccountId{account_key});
  // An absent entry becomes the user sentence, and no vault detail is passed on.
  if (!secret) return std::unexpected("not signed in (no OAuth token in vault)");
  auto tokens = oauth_tokens_from_json(*secret);
  // The parse error's detail is dropped in favour of a sentence for the user.
  if (!tokens) return std::unexpected("stored credential is not an OAuth token");
  return std::move(*tokens);
}

std::expected<void, std::string> store_tokens(const VaultFolder& vault, const std::string& account_key,
                                              const OAuthTokens& tokens) {
  const auto put = [&](SecretVault& opened) { opened.put(AccountId{account_key}, to_json(tokens)); };
  // update and update_in are given put to run on the opened vault. put captures by reference, so
  // it relies on being called before store_tokens returns.
  return vault ? SecretVault::update_in(*vault, put) : SecretVault::update(put);
}

}  // namespace mail::oauth
