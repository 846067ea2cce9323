/*
 * Checks make_pkce_values and code_challenge: value lengths, the URL-safe alphabet, freshness, and
 * that the challenge is derived from the verifier.
 */
#include "oauth/pkce.h"

#include <gtest/gtest.h>

#include <set>

namespace mail::oauth {
namespace {

// True when every character is from the URL-safe base64 alphabet, so '+', '/' and '=' padding are
// all refused.
bool url_safe(std::string_view text) {
  return text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_") ==
         std::string_view::npos;
}

TEST(Pkce, ValuesAreFreshUrlSafeAndOfTheirLengths) {
  std::set<std::string> seen;
  // 32 rounds give 96 values, and every one must be distinct across all rounds.
  for (int n = 0; n < 32; ++n) {
    const PkceValues values = make_pkce_values();
    EXPECT_EQ(values.verifier.size(), 43u);
    // 43 characters is the unpadded URL-safe base64 length of a 32-byte SHA-256 digest.
    EXPECT_EQ(values.challenge.size(), 43u);
    EXPECT_EQ(values.state.size(), 22u);
    for (const std::string& value : {values.verifier, values.challenge, values.state}) {
      EXPECT_TRUE(url_safe(value)) << value;
      EXPECT_TRUE(seen.insert(value).second) << value << " came twice";
    }
    EXPECT_EQ(values.challenge, code_challenge(values.verifier));
  }
}

// RFC 7636, appendix B.
TEST(Pkce, TheChallengeIsTheS256OfTheVerifiersCharacters) {
  // A fixed verifier must give exactly this challenge.
  EXPECT_EQ(code_challenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
            "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
}

}  // namespace
}  // namespace mail::oauth
