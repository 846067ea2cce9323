/*
 * Tests resolve_credentials, which picks the login name and the secret for an account, reading
 * OAuth tokens from a vault in a temporary folder. The fixture hands each call that folder's path
 * and a fake token endpoint.
 */
#include "engine/live/credentials.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/unix_time.h"
#include "oauth/fake_token_endpoint.h"
#include "platform/accounts/secret_vault.h"
#include "platform/storage/temp_folder.h"

namespace mail::engine::live {
namespace {

class CredentialsTest : public ::testing::Test {
 protected:
  std::expected<Credentials, std::string> resolve(const AccountConfig& account) {
    return resolve_credentials(account, {vault_folder.path(), endpoint});
  }

  // value() throws if the folder cannot be created, ending the test before any resolve runs.
  orvo::storage::TempFolder vault_folder = orvo::storage::TempFolder::create("orvo-vault-").value();
  oauth::FakeTokenEndpoint endpoint;
};

TEST_F(CredentialsTest, PasswordAccountsLogInWithTheirTrimmedUserNameOrElseTheAddress) {
  const struct {
    const char* username;
    const char* login_name;
  } cases[] = {{"  bob.smith \t", "bob.smith"}, {"   ", "bob@example.org"}, {"", "bob@example.org"}};
  for (const auto& [username, login_name] : cases) {
    const auto credentials = resolve({.email = "bob@example.org", .username = username, .password = "hunter2"});
    ASSERT_TRUE(credentials.has_value()) << credentials.error();
    EXPECT_EQ(credentials->login_name, login_name);
    EXPECT_EQ(std::get<PasswordCredential>(credentials->credential).password, "hunter2");
  }
  EXPECT_EQ(resolve({.email = "bob@example.org"}).error(), "no password set for this account");
}

TEST_F(CredentialsTest, OAuthAccountsLogInWithTheAccessTokenStoredUnderTheirAddress) {
  auto vault = orvo::accounts::SecretVault::open_in(vault_folder.path());
  const std::uint64_t now = unix_seconds(std::chrono::system_clock::now());
  // The token is stored as obtained now with a 3600 s lifetime, keyed by the account's email
  // address.
  vault->put({"ann@gmail.com"},
             to_json(oauth::OAuthTokens{.access_token = "fresh", .expires_in = 3600, .obtained_at = now}));
  // resolve receives only the folder path, so the vault must be saved to disk before resolve can
  // see the token.
  ASSERT_TRUE(vault->try_save().has_value());

  const auto credentials =
      resolve({.email = "ann@gmail.com", .username = " ann ", .auth = AuthKind::OAuth, .password = "ignored"});
  ASSERT_TRUE(credentials.has_value()) << credentials.error();
  EXPECT_EQ(credentials->login_name, "ann");
  EXPECT_EQ(std::get<OAuthCredential>(credentials->credential).access_token, "fresh");
  EXPECT_EQ(resolve({.email = "bob@gmail.com", .auth = AuthKind::OAuth}).error(),
            "not signed in (no OAuth token in vault)");
}

}  // namespace
}  // namespace mail::engine::live
