/*
 * Runs the loopback side of a sign-in. It accepts connections until the deadline, reads one
 * request from each, answers it with a page and decides whether the wait ends. answer returns an
 * outcome only for an error, a state mismatch or a code. Any other request gets the waiting page,
 * and the loop accepts the next connection.
 */
#include "oauth/redirect_wait.h"

#include <optional>

#include "oauth/redirect_page.h"
#include "oauth/redirect_query.h"

namespace mail::oauth {
namespace {

using namespace std::chrono_literals;

// A request line and its headers fit easily; the rest of a longer request is not needed.
constexpr std::size_t max_request_size = 4096;
constexpr auto request_patience = 2s;

using Outcome = std::expected<std::string, std::string>;

// How one request ends the wait, or none when the wait goes on.
std::optional<Outcome> answer(orvo::net::LoopbackConnection& connection, std::string_view state) {
  // Whatever a single read of at most 4096 bytes brings within 2 seconds is parsed, so a request
  // without a code or error simply continues the wait.
  const RedirectQuery query = read_redirect_query(connection.read_once(max_request_size, request_patience));
  const auto reply = [&](std::string_view message) {
    connection.answer_and_close(redirect_page(message), request_patience);
  };
  // Error is checked before code, so a redirect carrying both counts as denied.
  if (query.error) {
    reply(denied_page);
    return std::unexpected("authorization denied: " + *query.error);
  }
  if (!query.code) {
    reply(waiting_page);
    return std::nullopt;
  }
  // A missing state compares as the empty string, which differs from the non-empty state made by
  // make_pkce_values.
  if (query.state.value_or("") != state) {
    reply(state_mismatch_page);
    return std::unexpected("authorization state mismatch (possible CSRF)");
  }
  reply(signed_in_page);
  return *query.code;
}

}  // namespace

std::expected<std::string, std::string> wait_for_authorization_code(orvo::net::LoopbackListener& listener,
                                                                    std::string_view state,
                                                                    std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    // An error here means the listener failed. An empty result means the deadline passed with no
    // connection.
    auto accepted = listener.accept(deadline);
    if (!accepted) return std::unexpected(accepted.error());
    if (!*accepted) return std::unexpected("timed out waiting for the sign-in redirect");
    if (auto outcome = answer(**accepted, state)) return std::move(*outcome);
  }
}

}  // namespace mail::oauth
