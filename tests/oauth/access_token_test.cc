/*
 * Tests how current_access_token chooses between a stored token, a refresh through the provider
 * and an error. The fixture keeps a secret vault in a temporary folder and a FakeTokenEndpoint
 * that records each form posted to it, and it sets client ids for Google and Microsoft. Each test
 * stores a token record under an account key, asks for the token at the fixed time `now`, and
 * checks the returned value or error, what was posted and what the vault holds afterwards. Records
 * are always read back by reopening a folder, so only what was saved to disk counts.
 */
#include "oauth/access_token.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "oauth/fake_token_endpoint.h"
#include "oauth/scoped_variable.h"
#include "platform/accounts/secret_vault.h"
#include "platform/storage/temp_folder.h"

namespace mail::oauth {
namespace {

using orvo::accounts::AccountId;
using orvo::accounts::SecretVault;
using ::testing::ElementsAre;
using ::testing::Pair;

constexpr const char* google_variable = "ORVO_MAIL_GOOGLE_CLIENT_ID";
constexpr const char* microsoft_variable = "ORVO_MAIL_MICROSOFT_CLIENT_ID";
// Fixed clock for every call, so expiry outcomes do not depend on when the tests run.
constexpr std::uint64_t now = 1'700'000'000;

// Obtained at time zero with a one-hour lifetime, so these tokens count as expired at `now`; only
// the refresh token varies.
OAuthTokens expired_tokens(std::string refresh_token = "refresh-1") {
  return {
      .access_token = "old-access", .refresh_token = std::move(refresh_token), .expires_in = 3600, .obtained_at = 0};
}

class AccessTokenTest : public ::testing::Test {
 protected:
  // Passes the fixture's vault folder, the fake endpoint and the fixed `now`; the test that needs
  // another folder calls current_access_token directly.
  std::expected<std::string, std::string> access_token(const std::string& email) {
    return current_access_token(email, {vault_folder.path(), endpoint}, now);
  }

  // Opens the vault anew, writes one secret and saves it to disk, so a later open of the same
  // folder sees it; a failed save marks the test as failed.
  void store(const std::string& key, const std::string& secret) const {
    auto vault = SecretVault::open_in(vault_folder.path());
    vault->put(AccountId{key}, secret);
    ASSERT_TRUE(vault->try_save().has_value());
  }

  // Reads from the folder given rather than the fixture's, so a test that reaches the vault
  // through a link can inspect the real folder; no secret under the key gives nullopt.
  [[nodiscard]] static std::optional<OAuthTokens> stored_tokens(const std::string& key,
                                                                const std::filesystem::path& folder) {
    const auto secret = SecretVault::open_in(folder)->get(AccountId{key});
    if (!secret) return std::nullopt;
    return oauth_tokens_from_json(*secret).value();
  }

  orvo::storage::TempFolder vault_folder = orvo::storage::TempFolder::create("orvo-vault-").value();
  FakeTokenEndpoint endpoint;
  // Both client ids hold a value for the whole test unless a test overrides them with its own
  // ScopedVariable.
  ScopedVariable google_client{google_variable, "google-client"};
  ScopedVariable microsoft_client{microsoft_variable, "microsoft-client"};
};

TEST_F(AccessTokenTest, AFreshTokenIsUsedAsStored) {
  // Obtained 3,539 s before `now` with a 3,600 s lifetime, the token has 61 s left, just over the
  // one-minute margin, so it is returned and nothing is posted.
  store("ann@gmail.com", to_json({.access_token = "fresh", .expires_in = 3600, .obtained_at = now - 3539}));
  EXPECT_EQ(access_token("ann@gmail.com"), "fresh");
  EXPECT_TRUE(endpoint.posts.empty());
}

TEST_F(AccessTokenTest, SaysWhyAnAccountCannotSignInWithoutAskingTheProvider) {
  // With the Google variable unset and the Microsoft one empty, neither provider has a client id,
  // so each expired case stops before any post.
  const ScopedVariable unset_google{google_variable, std::nullopt};
  const ScopedVariable empty_microsoft{microsoft_variable, ""};
  const struct {
    const char* email;
    std::optional<std::string> secret;
    const char* error;
  } cases[] = {
      {"ann@gmail.com", std::nullopt, "not signed in (no OAuth token in vault)"},
      {"ann@gmail.com", "hunter2", "stored credential is not an OAuth token"},
      {"ann@gmail.com", R"({"refresh_token":"r"})", "stored credential is not an OAuth token"},
      {"ann@example.org", to_json(expired_tokens()), "cannot refresh: unknown OAuth provider"},
      {"ann", to_json(expired_tokens()), "cannot refresh: unknown OAuth provider"},
      {"ann@gmail.com", to_json(expired_tokens()), "set ORVO_MAIL_GOOGLE_CLIENT_ID to refresh the token"},
      {"Ann@Outlook.COM", to_json(expired_tokens()), "set ORVO_MAIL_MICROSOFT_CLIENT_ID to refresh the token"},
  };
  // The no-secret case runs first while the vault is still empty; later cases overwrite the same
  // key, so running it after them would find their record. The mixed-case Outlook address still
  // maps to Microsoft.
  for (const auto& [email, secret, error] : cases) {
    if (secret) store(email, *secret);
    EXPECT_EQ(access_token(email).error(), error) << email << " " << secret.value_or("(none)");
  }
  // Gives Google a client id again, so the check below reaches the missing refresh token rather
  // than the missing variable.
  const ScopedVariable google_client_again{google_variable, "google-client"};
  // An empty refresh token counts as none, so the expired record cannot be refreshed.
  store("ann@gmail.com", to_json(expired_tokens("")));
  EXPECT_EQ(access_token("ann@gmail.com").error(), "access token expired and no refresh token; sign in again");
  EXPECT_TRUE(endpoint.posts.empty());
}

TEST_F(AccessTokenTest, AnExpiredTokenIsRefreshedAndStoredBeforeUse) {
  store("ann@hotmail.com", to_json(expired_tokens()));
  // The answer carries no refresh_token, so the stored one must be kept.
  endpoint.answer = R"({"access_token":"new-access","expires_in":3599,"token_type":"Bearer"})";

  EXPECT_EQ(access_token("ann@hotmail.com"), "new-access");
  // Exactly one post, sent to Microsoft because the address is at hotmail.com, with its form
  // fields in this order.
  ASSERT_EQ(endpoint.posts.size(), 1u);
  EXPECT_EQ(endpoint.posts[0].first, OAuthProvider::Microsoft);
  EXPECT_THAT(endpoint.posts[0].second,
              ElementsAre(Pair("grant_type", "refresh_token"), Pair("client_id", "microsoft-client"),
                          Pair("refresh_token", "refresh-1")));
  // The provider sent no new refresh token, so the old one stays in use.
  EXPECT_EQ(stored_tokens("ann@hotmail.com", vault_folder.path()),
            (OAuthTokens{.access_token = "new-access", .refresh_token = "refresh-1", .expires_in = 3599,
                         .obtained_at = now}));
}

TEST_F(AccessTokenTest, ReadsTheProvidersAnswerAsAPairOfTokensOrReportsItWhole) {
  // A lifetime sent as a string is stored as 0, so the next call would refresh again. A null
  // refresh_token keeps refresh-1. An error object, an empty access token and a non-JSON body are
  // all refused with the body quoted whole, and a transport error passes through unchanged.
  const struct {
    std::expected<std::string, std::string> answer;
    std::expected<OAuthTokens, std::string> stored;
  } cases[] = {
      {R"({"access_token":"a2","refresh_token":"refresh-2","expires_in":"3600"})",
       OAuthTokens{.access_token = "a2", .refresh_token = "refresh-2", .expires_in = 0, .obtained_at = now}},
      {R"({"access_token":"a3","refresh_token":null,"expires_in":60})",
       OAuthTokens{.access_token = "a3", .refresh_token = "refresh-1", .expires_in = 60, .obtained_at = now}},
      {R"({"error":"invalid_grant"})", std::unexpected(R"(token refresh rejected: {"error":"invalid_grant"})")},
      {R"({"access_token":""})", std::unexpected(R"(token refresh rejected: {"access_token":""})")},
      {"<html>Bad Gateway</html>", std::unexpected("token refresh rejected: <html>Bad Gateway</html>")},
      {std::unexpected("Could not connect to server"), std::unexpected("Could not connect to server")},
  };
  for (const auto& [answer, stored] : cases) {
    // Labels a failure with the answer body or the transport error text.
    SCOPED_TRACE(answer.value_or(answer.error()));
    // Storing again before each case undoes the previous case's successful refresh.
    store("ann@gmail.com", to_json(expired_tokens()));
    endpoint.answer = answer;
    const auto token = access_token("ann@gmail.com");
    if (!stored) {
      EXPECT_EQ(token.error(), stored.error());
      // A failed refresh must leave the expired record exactly as it was.
      EXPECT_EQ(stored_tokens("ann@gmail.com", vault_folder.path()), expired_tokens());
      continue;
    }
    EXPECT_EQ(token, stored->access_token);
    EXPECT_EQ(stored_tokens("ann@gmail.com", vault_folder.path()), *stored);
  }
}

TEST_F(AccessTokenTest, ARefreshedTokenThatCannotBeSavedIsNotUsed) {
  // The vault is reached through a link that stops leading to a folder while the
  // provider is being asked.
  const auto link = vault_folder.path() / "vault-link";
  // The vault lives in a real folder reached through a directory link, so the link can be
  // redirected while the request is in progress.
  const auto real_folder = vault_folder.path() / "vault";
  std::filesystem::create_directory(real_folder);
  std::filesystem::create_directory_symlink(real_folder, link);
  {
    auto vault = SecretVault::open_in(link);
    vault->put(AccountId{"ann@gmail.com"}, to_json(expired_tokens()));
    ASSERT_TRUE(vault->try_save().has_value());
  }
  endpoint.answer = R"({"access_token":"new-access","expires_in":3600})";
  // Runs during the post and replaces the link with one that points to a plain file, so saving the
  // refreshed tokens through the link fails.
  endpoint.while_posting = [&] {
    std::filesystem::remove(link);
    std::filesystem::create_symlink(vault_folder.path() / "nowhere", link);
    std::ofstream(vault_folder.path() / "nowhere") << "not a folder";
  };

  const auto token = current_access_token("ann@gmail.com", {link, endpoint}, now);
  ASSERT_FALSE(token.has_value());
  EXPECT_THAT(token.error(), ::testing::StartsWith("could not save refreshed sign-in credentials: could not "));
  // The real folder still holds the expired record, and no new access token was returned.
  EXPECT_EQ(stored_tokens("ann@gmail.com", real_folder), expired_tokens());
}

}  // namespace
}  // namespace mail::oauth
