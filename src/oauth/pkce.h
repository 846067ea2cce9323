#pragma once

#include <string>
#include <string_view>

namespace mail::oauth {

// The one-time values of one sign-in, in URL-safe Base64 without padding. The
// verifier proves to the token endpoint that the code is traded by whoever asked for
// it; the state ties the browser's redirect to this sign-in.
struct PkceValues {
  std::string verifier;   // 32 random bytes: 43 characters
  std::string challenge;  // the verifier's S256 challenge: 43 characters
  std::string state;      // 16 random bytes: 22 characters
};

// Fresh values: the random bytes are those of version-4 UUIDs.
PkceValues make_pkce_values();

// The "S256" code challenge of `verifier`: the SHA-256 digest of its characters in
// URL-safe Base64 without padding.
std::string code_challenge(std::string_view verifier);

}  // namespace mail::oauth
