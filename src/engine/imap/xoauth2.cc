/*
 * Builds the SASL XOAUTH2 token for sign-in: user and bearer fields separated by 0x01 bytes and
 * Base64-encoded. A second form appends CRLF so the token can be sent as a line.
 */
#include "engine/imap/xoauth2.h"

#include <algorithm>

#include "platform/crypto/base64.h"

namespace mail::engine::imap {
namespace {

// ASCII controls below 0x20, plus DEL. The unsigned cast keeps bytes above 0x7f, which are
// negative as signed char, from counting.
bool is_control(char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7f'; }

}  // namespace

std::expected<std::string, std::string> xoauth2_initial_response(std::string_view user, std::string_view access_token) {
  if (std::ranges::any_of(user, is_control)) return std::unexpected("the user name contains a control character");
  if (std::ranges::any_of(access_token, is_control)) {
    return std::unexpected("the access token contains a control character");
  }
  // Fields are split on 0x01, so a control character in either input could end a field early; that
  // is why both inputs are checked first.
  constexpr char separator = '\x01';
  const std::string sasl =
      "user=" + std::string(user) + separator + "auth=Bearer " + std::string(access_token) + separator + separator;
  return orvo::crypto::base64_encode(sasl);
}

std::expected<std::string, std::string> xoauth2_response(std::string_view user, std::string_view access_token) {
  auto response = xoauth2_initial_response(user, access_token);
  // An error passes through unchanged; only a success gets the CRLF.
  if (response) *response += "\r\n";
  return response;
}

}  // namespace mail::engine::imap
