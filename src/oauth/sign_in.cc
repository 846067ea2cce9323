/*
 * Runs one interactive OAuth sign-in from start to end. It reads the client id from the
 * environment, opens a loopback listener, makes PKCE values, opens the provider's page in the
 * browser, waits for the redirect, trades the code for tokens and stores them. Each step returns
 * early with its error, so the vault is written only after every earlier step succeeded. authorize
 * owns the listener, which closes when authorize returns, before the code exchange.
 */
#include "oauth/sign_in.h"

#include <fmt/format.h>

#include "engine/unix_time.h"
#include "oauth/authorization_url.h"
#include "oauth/code_exchange.h"
#include "oauth/pkce.h"
#include "oauth/redirect_wait.h"
#include "platform/net/loopback_listener.h"

namespace mail::oauth {
namespace {

// Shows the provider's page and waits for the browser to come back from it. The
// listener lives only as long as this wait.
std::expected<AuthorizationCode, std::string> authorize(const SignInRequest& request, const std::string& client_id,
                                                        const orvo::desktop::OpenUrl& open_browser,
                                                        std::chrono::seconds wait_limit) {
  auto listener = orvo::net::LoopbackListener::open();
  if (!listener) return std::unexpected("could not bind loopback: " + listener.error());
  // The redirect URI carries the port the listener actually bound, and the same string travels in
  // AuthorizationCode to the code exchange.
  std::string redirect_uri = "http://127.0.0.1:" + std::to_string(listener->port()) + "/oauth";
  // The values are fresh for each sign-in. The state placed in the URL is the one the wait
  // compares the redirect against.
  PkceValues pkce = make_pkce_values();
  const std::string url = authorization_url({.provider = request.provider,
                                             .client_id = client_id,
                                             .redirect_uri = redirect_uri,
                                             .code_challenge = pkce.challenge,
                                             .state = pkce.state,
                                             .login_hint = request.login_hint});
  if (auto opened = open_browser(url); !opened) {
    return std::unexpected("could not open sign-in browser: " + opened.error());
  }
  // The deadline is on the steady clock and counted from after the browser opened, so wall-clock
  // changes do not move it.
  auto code = wait_for_authorization_code(*listener, pkce.state, std::chrono::steady_clock::now() + wait_limit);
  if (!code) return std::unexpected(code.error());
  // The verifier goes with the code to the exchange, where it is matched against the challenge
  // sent in the URL.
  return AuthorizationCode{
      .code = std::move(*code), .redirect_uri = std::move(redirect_uri), .code_verifier = std::move(pkce.verifier)};
}

}  // namespace

std::expected<void, std::string> sign_in(const SignInRequest& request, const SignInServices& services,
                                         std::chrono::seconds wait_limit) {
  const auto client_id = configured_client_id(request.provider);
  if (!client_id) {
    return std::unexpected(fmt::format("set {} to sign in", provider_facts(request.provider).client_id_variable));
  }
  const auto authorization = authorize(request, *client_id, services.open_browser, wait_limit);
  if (!authorization) return std::unexpected(authorization.error());
  // System-clock seconds are read after the redirect arrives, just before the exchange that
  // receives them.
  const std::uint64_t now = engine::unix_seconds(std::chrono::system_clock::now());
  const auto tokens = exchange_code(services.endpoint, request.provider, *client_id, *authorization, now);
  if (!tokens) return std::unexpected(tokens.error());
  if (auto stored = store_tokens(services.vault_folder, request.account_key, *tokens); !stored) {
    return std::unexpected("could not save sign-in credentials: " + stored.error());
  }
  return {};
}

}  // namespace mail::oauth
