/*
 * Turns a failure text into a short sentence by testing its lower-cased form against a fixed,
 * ordered table of kinds, each pairing a test with its message. The first kind that matches
 * decides. Text that fits no kind is passed through shown_server_text behind a generic prefix.
 */
#include "engine/connection_wording.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>

#include "engine/shown_server_text.h"
#include "platform/text/ascii.h"

namespace mail::engine {
namespace {

// True when any needle occurs anywhere in text; an empty list of needles gives false.
bool contains_any(std::string_view text, std::initializer_list<std::string_view> needles) {
  return std::ranges::any_of(needles, [text](std::string_view needle) { return text.contains(needle); });
}

// "auth" alone is too weak a sign: "No compatible authentication mechanism" is no
// refusal of the user's password.
bool is_authentication_failure(std::string_view text) {
  // The 535 reply code and the usual fixed phrases count on their own; otherwise the text must
  // name auth together with a word of refusal, e.g. "AUTH rejected" lowered to "auth rejected".
  return contains_any(
             text, {"535", "authenticationfailed", "authentication failed", "invalid credentials", "login failed"}) ||
         (text.contains("auth") && contains_any(text, {"fail", "reject", "denied", "invalid"}));
}

struct Kind {
  bool (*matches)(std::string_view lower);
  std::string_view message;
};

// Tested in this order; the first match decides, so a TLS error that mentions a
// timeout still reads as a TLS problem.
constexpr std::array kinds{
    Kind{is_authentication_failure, "authentication failed — check the username and password"},
    Kind{[](std::string_view text) {
           return contains_any(text, {"certificate", "tls", "handshake", "self-signed", "ssl"});
         },
         "TLS/certificate error — the server's certificate wasn't trusted"},
    Kind{[](std::string_view text) { return text.contains("refused"); },
         "connection refused — check the host and port"},
    Kind{[](std::string_view text) {
           return contains_any(text, {"timed out", "timeout"});
         },
         "connection timed out — the server didn't respond"},
    Kind{[](std::string_view text) {
           return contains_any(text,
                               {"dns", "lookup", "resolve", "name or service not known", "not known", "no such host"});
         },
         "host not found — check the server address"},
    Kind{[](std::string_view text) { return text.contains("unreachable"); },
         "network unreachable — check your connection"},
};

}  // namespace

std::string connection_problem_wording(std::string_view error) {
  // Only the matching uses the lowered copy; the fallback shows the error as it was given.
  const std::string lower = orvo::text::ascii_lowered(error);
  for (const Kind& kind : kinds) {
    if (kind.matches(lower)) return std::string(kind.message);
  }
  // Reached only when no kind matched, so an unknown failure still reaches the user with its own
  // words.
  return "connection failed: " + shown_server_text(error);
}

}  // namespace mail::engine
