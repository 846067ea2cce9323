/*
 * Makes the random values for one PKCE sign-in and derives the S256 challenge from a verifier. The
 * verifier's bytes come from two version-4 UUIDs and the state's from one. Each is then encoded as
 * unpadded URL-safe Base64.
 */
#include "oauth/pkce.h"

#include "platform/crypto/base64.h"
#include "platform/crypto/sha256.h"
#include "platform/crypto/uuid.h"

namespace mail::oauth {
namespace {

std::string random_bytes_of_uuids(int count) {
  std::string bytes;
  for (int n = 0; n < count; ++n) {
    const orvo::crypto::Uuid uuid = orvo::crypto::Uuid::random_v4();
    bytes.append(uuid.bytes.begin(), uuid.bytes.end());
  }
  return bytes;
}

}  // namespace

PkceValues make_pkce_values() {
  std::string verifier = orvo::crypto::base64url_encode(random_bytes_of_uuids(2));
  // The challenge is computed from the encoded verifier text, which is the form later sent to the
  // token endpoint.
  std::string challenge = code_challenge(verifier);
  return {.verifier = std::move(verifier),
          .challenge = std::move(challenge),
          .state = orvo::crypto::base64url_encode(random_bytes_of_uuids(1))};
}

std::string code_challenge(std::string_view verifier) {
  return orvo::crypto::base64url_encode(orvo::crypto::sha256(verifier));
}

}  // namespace mail::oauth
