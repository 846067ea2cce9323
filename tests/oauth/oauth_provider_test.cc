/*
 * Checks that provider_for_address matches a known domain exactly and without regard to case, and
 * that configured_client_id reads a provider's variable.
 */
#include "oauth/oauth_provider.h"

#include <gtest/gtest.h>

#include "oauth/scoped_variable.h"

namespace mail::oauth {
namespace {

TEST(OAuthProvider, IsFoundByTheExactDomainInAnyCase) {
  const struct {
    const char* email;
    std::optional<OAuthProvider> provider;
  } cases[] = {
      {"ann@gmail.com", OAuthProvider::Google},       {"ann@GoogleMail.COM", OAuthProvider::Google},
      {"ann@outlook.com", OAuthProvider::Microsoft},  {"ann@hotmail.com", OAuthProvider::Microsoft},
      {"ann@live.com", OAuthProvider::Microsoft},     {"ann@office365.com", OAuthProvider::Microsoft},
      {"ann@msn.com", OAuthProvider::Microsoft},      {"ann@mail.gmail.com", std::nullopt},
      {"ann@gmail.com.example.org", std::nullopt},    {"gmail.com", std::nullopt},
      {"ann@example.org", std::nullopt},
  };
  // A subdomain, a longer domain that begins with a known one, and text without '@' all give no
  // provider.
  for (const auto& c : cases) EXPECT_EQ(provider_for_address(c.email), c.provider) << c.email;
}

TEST(OAuthProvider, HasAClientIdOnlyWhenItsVariableHoldsOne) {
  // An empty variable counts as no client id, the same as an unset one.
  const ScopedVariable google{"ORVO_MAIL_GOOGLE_CLIENT_ID", ""};
  const ScopedVariable microsoft{"ORVO_MAIL_MICROSOFT_CLIENT_ID", "client-1"};
  EXPECT_EQ(configured_client_id(OAuthProvider::Google), std::nullopt);
  EXPECT_EQ(configured_client_id(OAuthProvider::Microsoft), "client-1");
}

}  // namespace
}  // namespace mail::oauth
