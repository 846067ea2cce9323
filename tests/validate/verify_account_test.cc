/*
 * Checks that verify_account stops on a broken form rule or unusable credentials before contacting
 * any server. Each case may first save a secret in a vault under the test's temporary folder,
 * which verify_account is pointed at. outcome turns each result into a string to compare.
 */
#include "validate/verify_account.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "oauth/oauth_tokens.h"
#include "platform/accounts/secret_vault.h"
#include "platform/storage/temp_folder.h"

namespace mail::validate {
namespace {

using engine::AuthKind;
using engine::StoredConfig;

// Settings that pass the form's rules; their servers do not exist, so every case
// below must end before any network use.
StoredConfig settings(AuthKind auth) {
  // The .invalid hosts never resolve, so a case that reached the network could not pass.
  return {.email = "ana@example.test",
          .imap_host = "imap.invalid",
          .smtp_host = "smtp.invalid",
          .username = "ana@example.test",
          .auth = auth,
          .password = auth == AuthKind::Password ? "secret" : ""};
}

class VerifyAccountTest : public ::testing::Test {
 protected:
  // Saves the secret under the account's address, the key the OAuth cases expect verify_account to
  // look up.
  void store(const std::string& secret) const {
    auto vault = orvo::accounts::SecretVault::open_in(folder.path());
    ASSERT_TRUE(vault.has_value());
    vault->put({"ana@example.test"}, secret);
    ASSERT_TRUE(vault->try_save().has_value());
  }

  std::string outcome(const StoredConfig& config) const {
    const std::stop_source cancel;
    const auto result = verify_account(config, {.vault_folder = folder.path()}, cancel.get_token());
    // A missing outer result means the check produced no answer at all.
    if (!result) return "(no result)";
    return *result ? "verified" : result->error();
  }

  orvo::storage::TempFolder folder = orvo::storage::TempFolder::create("orvo-verify-account-").value();
};

TEST_F(VerifyAccountTest, TheFormsRulesAndMissingCredentialsFailBeforeAnyServerIsAsked) {
  const struct {
    std::string name;
    StoredConfig config;
    std::function<void()> prepare;
    std::string expected;
  } cases[] = {
      {"address without @",
       [] {
         auto c = settings(AuthKind::Password);
         c.email = "ana";
         // Clearing the password too shows that the address rule is reported before the credential
         // check.
         c.password.clear();
         return c;
       }(),
       {},
       "Enter a valid email address"},
      {"no password typed",
       [] {
         auto c = settings(AuthKind::Password);
         c.password.clear();
         return c;
       }(),
       {},
       "IMAP login failed: enter a password to verify the account"},
      {"OAuth before signing in",
       settings(AuthKind::OAuth),
       {},
       "IMAP login failed: sign in first — no OAuth token stored yet"},
      {"OAuth over a stored password", settings(AuthKind::OAuth), [this] { store("hunter2"); },
       "IMAP login failed: stored credential is not an OAuth token"},
      {"OAuth with an empty token", settings(AuthKind::OAuth),
       [this] { store(oauth::to_json({.access_token = "", .refresh_token = "r"})); },
       "IMAP login failed: stored OAuth token is empty; sign in again"},
  };
  // The cases share one vault folder and run in order, so "OAuth before signing in" must come
  // before any case that stores a secret.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.prepare) c.prepare();
    EXPECT_EQ(outcome(c.config), c.expected);
  }
}

}  // namespace
}  // namespace mail::validate
