/*
 * Runs sign_in end to end against a local token endpoint server, reached through
 * CurlTokenEndpoint, and a TestBrowser that visits the loopback redirect listener. Each run then
 * checks the pages the browser got, that the listener has closed, the form that reached the
 * endpoint and what the vault holds. Each SignInCase lists the browser's visits, the expected
 * error and pages, and optionally an endpoint answer, a failure to open the browser or a shorter
 * wait. A final test pins the exact bytes of one answer page.
 */
#include "oauth/sign_in.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>

#include "engine/unix_time.h"
#include "integration/loopback.h"
#include "integration/results.h"
#include "integration/token_endpoint_server.h"
#include "oauth/curl_token_endpoint.h"
#include "oauth/pkce.h"
#include "oauth/redirect_page.h"
#include "oauth/scoped_variable.h"
#include "oauth/test_browser.h"
#include "platform/accounts/secret_vault.h"
#include "platform/storage/temp_folder.h"
#include "platform/uri/percent_encode.h"

namespace mail::oauth {
namespace {

using orvo::test_servers::require;
using orvo::test_servers::TokenEndpointServer;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

constexpr const char* tokens_answer = R"({"access_token":"access-1","refresh_token":"refresh-1","expires_in":3599})";
constexpr const char* unavailable_page = "<html><body>Service Unavailable</body></html>";
// Both names repeat, so the last value of each wins: code=good and the real state, which
// TestBrowser puts in place of {state}; the leading state=old and code=first must be ignored.
constexpr const char* redirect = "/oauth?state=old&code=first&code=good&state={state}";

// What the browser shows.
constexpr std::string_view waiting = "Waiting for sign-in\u2026";
constexpr std::string_view signed_in_page = "Signed in. You can close this tab and return to Mail.";
constexpr std::string_view declined = "Sign-in failed. You can close this tab.";
constexpr std::string_view mismatch = "Sign-in state mismatch. Please try again from Mail.";

// The message of a page the listener answered with.
std::string shown(const std::string& answer) {
  // 19 is the length of the text `text-align:center">`, so the message starts just after the
  // opening body tag. An answer that lacks either marker, such as a "no answer: " entry, is
  // returned whole.
  const auto start = answer.find("text-align:center\">");
  const auto end = answer.rfind("</body>");
  if (start == std::string::npos || end == std::string::npos) return answer;
  return answer.substr(start + 19, end - start - 19);
}

// Wall-clock time in Unix seconds, used to bound the stored obtained_at.
std::uint64_t now() { return engine::unix_seconds(std::chrono::system_clock::now()); }

struct SignInCase {
  const char* name;
  // A visit of nullopt opens a connection and sends nothing.
  std::vector<TestBrowser::Visit> visits;
  const char* error;  // empty when the sign-in succeeds
  // Expected message of each page the browser got, in order.
  std::vector<std::string_view> pages;
  std::string endpoint_answer = tokens_answer;
  // When set, opening the browser fails with this text and no visit is made.
  std::optional<std::string> open_error = std::nullopt;
  std::chrono::seconds wait_limit = redirect_wait_limit;
};

class SignInTest : public ::testing::TestWithParam<SignInCase> {
 protected:
  const ScopedVariable client_id{"ORVO_MAIL_GOOGLE_CLIENT_ID", "test client"};
  // A new vault folder for each case, so nothing one case stores is seen by another.
  orvo::storage::TempFolder vault = require(orvo::storage::TempFolder::create("orvo-sign-in-vault-"));
};

TEST_P(SignInTest, AnswersTheBrowserAndStoresTokensOnlyWhenTheCodeWasTraded) {
  const SignInCase& c = GetParam();
  // Answers token requests with the case's body and records each form it receives.
  const auto endpoint_server = require(TokenEndpointServer::start(c.endpoint_answer));
  CurlTokenEndpoint endpoint(endpoint_server->url());
  TestBrowser browser(c.visits, c.open_error);
  // Taken before sign_in, so the stored obtained_at can be checked to fall within the call.
  const std::uint64_t before = now();

  const auto signed_in = sign_in({.provider = OAuthProvider::Google, .account_key = "ann@gmail.com",
                                  .login_hint = "ann@gmail.com"},
                                 {.endpoint = endpoint, .open_browser = browser.opener(), .vault_folder = vault.path()},
                                 c.wait_limit);

  // A success is compared as an empty error, so one expectation covers both outcomes.
  EXPECT_EQ(signed_in ? "" : signed_in.error(), c.error);
  std::vector<std::string> pages;
  for (const std::string& answer : browser.answers()) pages.push_back(shown(answer));
  pages.resize(std::min(pages.size(), c.pages.size()));  // later visits found the listener closed
  EXPECT_THAT(pages, ElementsAreArray(c.pages));
  // Port 0 means the browser was never opened; otherwise the listener must already be closed when
  // sign_in returns.
  if (browser.redirect_port() != 0) {
    EXPECT_FALSE(orvo::test_servers::accepts_connections(browser.redirect_port())) << "the listener is closed";
  }

  // A case whose pages include the signed-in page had its code traded, even when the endpoint then
  // refused it, as in the web-page case; only then is a form expected.
  const bool exchanged = std::ranges::find(c.pages, signed_in_page) != c.pages.end();
  if (exchanged) {
    // The verifier is the text after the last '=' of the first form, because code_verifier is its
    // final field; its S256 challenge must match the one in the opened URL.
    const std::string verifier = endpoint_server->forms().at(0).substr(endpoint_server->forms().at(0).rfind('=') + 1);
    EXPECT_EQ(code_challenge(verifier), browser.opened_parameter("code_challenge"));
    // The single form carries the percent-encoded redirect URI and code=good, the last code of the
    // redirect.
    EXPECT_THAT(endpoint_server->forms(),
                ElementsAreArray({"grant_type=authorization_code&client_id=test%20client&redirect_uri=" +
                                  orvo::uri::percent_encode(browser.opened_parameter("redirect_uri")) +
                                  "&code=good&code_verifier=" + verifier}));
  } else {
    EXPECT_THAT(endpoint_server->forms(), IsEmpty());
  }
  // The vault is reopened from disk; a failed sign-in must leave nothing under the account key.
  const auto stored = require(orvo::accounts::SecretVault::open_in(vault.path())).get({"ann@gmail.com"});
  if (!signed_in) {
    EXPECT_EQ(stored, std::nullopt);
    return;
  }
  auto tokens = oauth_tokens_from_json(stored.value_or("")).value();
  EXPECT_GE(tokens.obtained_at, before);
  EXPECT_LE(tokens.obtained_at, now());
  // obtained_at is zeroed after the range check, so the rest of the record can be compared
  // exactly.
  tokens.obtained_at = 0;
  EXPECT_EQ(tokens, (OAuthTokens{.access_token = "access-1", .refresh_token = "refresh-1", .expires_in = 3599}));
}

// In the refused and declined cases sign-in ends at the first bad redirect, so later visits in the
// list get no page; the last case waits only one second for a redirect that never comes.
INSTANTIATE_TEST_SUITE_P(
    Browsers, SignInTest,
    ::testing::Values(
        SignInCase{.name = "an icon and a bare path are answered, then the redirect is taken",
                   .visits = {"/favicon.ico", "/oauth", redirect},
                   .error = "",
                   .pages = {waiting, waiting, signed_in_page}},
        SignInCase{.name = "a connection that sends nothing is given up on",
                   .visits = {std::nullopt, redirect},
                   .error = "",
                   .pages = {waiting, signed_in_page}},
        SignInCase{.name = "a redirect for another sign-in is refused",
                   .visits = {"/oauth?code=good&state=forged", redirect},
                   .error = "authorization state mismatch (possible CSRF)",
                   .pages = {mismatch}},
        SignInCase{.name = "a redirect without a state is refused",
                   .visits = {"/oauth?code=good"},
                   .error = "authorization state mismatch (possible CSRF)",
                   .pages = {mismatch}},
        SignInCase{.name = "the user declines",
                   .visits = {"/oauth?error=access_denied&state={state}"},
                   .error = "authorization denied: access_denied",
                   .pages = {declined}},
        SignInCase{.name = "the token endpoint answers with a web page",
                   .visits = {redirect},
                   .error = "token endpoint rejected exchange: <html><body>Service Unavailable</body></html>",
                   .pages = {signed_in_page},
                   .endpoint_answer = unavailable_page},
        SignInCase{.name = "no browser opens",
                   .visits = {},
                   .error = "could not open sign-in browser: xdg-open was not found",
                   .pages = {},
                   .open_error = "xdg-open was not found"},
        SignInCase{.name = "the browser never comes back",
                   .visits = {"/favicon.ico"},
                   .error = "timed out waiting for the sign-in redirect",
                   .pages = {waiting},
                   .wait_limit = std::chrono::seconds(1)}),
    [](const ::testing::TestParamInfo<SignInCase>& info) {
      std::string name = info.param.name;
      // Characters that are not letters or digits become '_' to form a valid test name; isalnum is
      // given an unsigned char so a non-ASCII byte cannot become a negative argument.
      std::ranges::replace_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
      return name;
    });

// Content-Length is 183 because it counts bytes: the body has 181 characters, and the ellipsis
// takes three bytes in UTF-8.
TEST(SignInPages, AreCompleteAnswersThatCountTheirBytes) {
  EXPECT_EQ(redirect_page(waiting),
            "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: 183\r\n"
            "Connection: close\r\n\r\n"
            "<!doctype html><html><head><meta charset=\"utf-8\"><title>Orvo Mail</title></head>"
            "<body style=\"font-family:system-ui;padding:3rem;text-align:center\">"
            "Waiting for sign-in\u2026</body></html>");
}

}  // namespace
}  // namespace mail::oauth
