/*
 * Checks that authorization_url builds each provider's address with its parameters in a fixed
 * order and every value percent-encoded.
 */
#include "oauth/authorization_url.h"

#include <gtest/gtest.h>

namespace mail::oauth {
namespace {

TEST(AuthorizationUrl, CarriesEachProvidersParametersInOrderWithEveryValueEncoded) {
  // In the Google case the space in the client id becomes %20 and ':', '/', '+' and '@' are
  // encoded, while '~', '-', '_' and '.' stay as they are; Google also adds access_type=offline,
  // prompt=consent and the login hint.
  const struct {
    const char* name;
    AuthorizationRequest request;
    const char* url;
  } cases[] = {
      {"Google, with its own parameters and the login hint",
       {.provider = OAuthProvider::Google,
        .client_id = "id 1.apps~x",
        .redirect_uri = "http://127.0.0.1:4711/oauth",
        .code_challenge = "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM",
        .state = "s_t-a",
        .login_hint = "ann+mail@gmail.com"},
       "https://accounts.google.com/o/oauth2/v2/auth?client_id=id%201.apps~x&response_type=code"
       "&redirect_uri=http%3A%2F%2F127.0.0.1%3A4711%2Foauth&scope=https%3A%2F%2Fmail.google.com%2F"
       "&code_challenge=E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM&code_challenge_method=S256&state=s_t-a"
       "&access_type=offline&prompt=consent&login_hint=ann%2Bmail%40gmail.com"},
      {"Microsoft, without a login hint",
       {.provider = OAuthProvider::Microsoft,
        .client_id = "00000000-aaaa",
        .redirect_uri = "http://127.0.0.1:80/oauth",
        .code_challenge = "c",
        .state = "s",
        .login_hint = ""},
       "https://login.microsoftonline.com/common/oauth2/v2.0/authorize?client_id=00000000-aaaa&response_type=code"
       "&redirect_uri=http%3A%2F%2F127.0.0.1%3A80%2Foauth"
       "&scope=offline_access%20https%3A%2F%2Foutlook.office.com%2FIMAP.AccessAsUser.All"
       "%20https%3A%2F%2Foutlook.office.com%2FSMTP.Send&code_challenge=c&code_challenge_method=S256&state=s"},
  };
  // An empty login hint, as in the Microsoft case, leaves out the login_hint parameter entirely,
  // and several scopes are joined by an encoded space.
  for (const auto& c : cases) EXPECT_EQ(authorization_url(c.request), c.url) << c.name;
}

}  // namespace
}  // namespace mail::oauth
