/*
 * Checks percent_encode byte by byte. Only letters, digits and -._~ pass unchanged. Every other
 * byte, including NUL, high bytes and % itself, becomes % followed by two uppercase hex digits.
 */
#include "platform/uri/percent_encode.h"

#include <gtest/gtest.h>

#include <string>

namespace orvo::uri {
namespace {

TEST(PercentEncode, LeavesOnlyUnreservedBytesAsTheyAre) {
  const struct {
    std::string bytes;
    const char* encoded;
  } cases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"a b+c", "a%20b%2Bc"},
      {"http://127.0.0.1:8080/oauth?x=1&y=2#z", "http%3A%2F%2F127.0.0.1%3A8080%2Foauth%3Fx%3D1%26y%3D2%23z"},
      {"100%", "100%25"},
      {"\xC3\xA9t\xC3\xA9", "%C3%A9t%C3%A9"},
      {std::string("\0\xff", 2), "%00%FF"},
  };
  for (const auto& c : cases) EXPECT_EQ(percent_encode(c.bytes), c.encoded) << c.bytes;
}

}  // namespace
}  // namespace orvo::uri
