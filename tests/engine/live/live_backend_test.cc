/*
 * Tests LiveBackend::handle on requests it answers without a server: each case expects exactly one
 * event on the channel it is given. A request that cannot be served yields a Failed event carrying
 * the request's id and kind, an operation label and the reason. An OAuth sign-in with a fake
 * browser and token endpoint yields SignedIn and leaves tokens in the vault.
 */
#include "engine/live/live_backend.h"

#include <gtest/gtest.h>

#include "oauth/fake_token_endpoint.h"
#include "oauth/scoped_variable.h"
#include "oauth/test_browser.h"
#include "oauth/token_vault.h"
#include "platform/storage/temp_folder.h"

namespace mail::engine::live {
namespace {
using oauth::ScopedVariable;

// Requests that fail before any byte goes to the network, so no server is needed.
TEST(LiveBackend, RefusesRequestsItCannotServeBeforeTouchingTheNetwork) {
  // The client id variable is unset for this scope, so the sign-in row fails for lack of it.
  const ScopedVariable no_microsoft_client("ORVO_MAIL_MICROSOFT_CLIENT_ID", std::nullopt);
  const AccountConfig reachable{.email = "ann@example.org", .imap_host = "imap.example.org", .password = "secret"};
  AccountConfig no_host = reachable;
  // A host of only whitespace counts as missing, while a host with a space inside is rejected as
  // an invalid name.
  no_host.imap_host = " \t ";
  AccountConfig bad_host = reachable;
  bad_host.imap_host = " imap example.org ";
  // no_password also keeps the blank host, yet the expected error for its flag request is the
  // missing password.
  AccountConfig no_password = no_host;
  no_password.password.clear();
  AccountConfig sending = reachable;
  sending.smtp_host = "smtp.example.org";

  const struct {
    EngineRequest request;
    const char* operation;
    const char* error;
  } cases[] = {
      {request::Connect{RequestId::generate(), no_host}, "connect", "no IMAP host"},
      {request::Sync{RequestId::generate(), bad_host}, "fetch", "invalid IMAP host name: ' ' is not allowed"},
      {request::SetFlags{RequestId::generate(), no_password}, "flag", "no password set for this account"},
      {request::Send{RequestId::generate(), reachable, {.to = "bob@example.org"}}, "smtp", "no SMTP host"},
      {request::Send{RequestId::generate(), sending, {.to = "Bob; not an address"}}, "smtp", "no valid recipients"},
      {request::Send{RequestId::generate(), sending,
                     {.to = "bob@example.org",
                      .attachments = {{.content_id = "mail-attachment:blake3:" + std::string(64, 'a'),
                                       .filename = "plan.pdf",
                                       .mime = "application/pdf",
                                       .size = 3}}}},
       "smtp", "attachment plan.pdf is not available on this device yet"},
      {request::OAuthSignIn{RequestId::generate(), "ann@outlook.com", "ann@outlook.com", OAuthProvider::Microsoft},
       "oauth", "set ORVO_MAIL_MICROSOFT_CLIENT_ID to sign in"},
  };
  const auto backend = LiveBackend::create();
  ASSERT_TRUE(backend.has_value()) << backend.error();
  // Each case gets a fresh channel, so an event from one request cannot be counted for another.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    auto [sender, receiver] = orvo::thread::make_channel<EngineEvent>();
    (*backend)->handle(c.request, sender);
    // Events are drained right after handle returns, so the Failed event must already be sent by
    // then.
    const auto events = receiver.drain();
    ASSERT_EQ(events.size(), 1u);
    const auto& failed = std::get<event::Failed>(events[0]);
    EXPECT_EQ(failed.id, id_of(c.request));
    EXPECT_EQ(failed.kind, kind_of(c.request));
    EXPECT_EQ(failed.operation, c.operation);
    EXPECT_EQ(failed.error, c.error);
  }
}

TEST(LiveBackend, SignsInThroughTheBrowserAndKeepsTheTokensUnderTheAccountKey) {
  const ScopedVariable client_id("ORVO_MAIL_MICROSOFT_CLIENT_ID", "client");
  const auto vault = orvo::storage::TempFolder::create("orvo-live-sign-in-").value();
  auto endpoint = std::make_shared<oauth::FakeTokenEndpoint>();
  endpoint->answer = R"({"access_token":"access-1","refresh_token":"refresh-1","expires_in":3599})";
  oauth::TestBrowser browser({"/oauth?code=the-code&state={state}"});
  const auto backend = LiveBackend::create(
      {.vault_folder = vault.path(), .token_endpoint = endpoint, .open_browser = browser.opener()});
  ASSERT_TRUE(backend.has_value()) << backend.error();

  const RequestId id = RequestId::generate();
  auto [sender, receiver] = orvo::thread::make_channel<EngineEvent>();
  (*backend)->handle(request::OAuthSignIn{id, "Ann@Outlook.com", "Ann@Outlook.com", OAuthProvider::Microsoft}, sender);

  const auto events = receiver.drain();
  ASSERT_EQ(events.size(), 1u);
  const auto* signed_in = std::get_if<event::SignedIn>(&events[0]);
  ASSERT_NE(signed_in, nullptr) << std::get<event::Failed>(events[0]).error;
  EXPECT_EQ(signed_in->id, id);
  // The account key keeps the mixed case given in the request, and the same text reaches the
  // sign-in page as login_hint.
  EXPECT_EQ(signed_in->account_key, "Ann@Outlook.com");
  EXPECT_EQ(browser.opened_parameter("login_hint"), "Ann@Outlook.com");
  // Loading from the folder path shows that the tokens the fake endpoint returned were saved under
  // that key.
  const auto stored = oauth::load_tokens(vault.path(), "Ann@Outlook.com");
  ASSERT_TRUE(stored.has_value()) << stored.error();
  EXPECT_EQ(stored->refresh_token, "refresh-1");
}

}  // namespace
}  // namespace mail::engine::live
