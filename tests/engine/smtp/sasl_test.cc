/*
 * Checks choose_mechanism and plain_response. The mechanism chosen is the first in the wanted
 * order that the server offers, or none. The PLAIN response is base64 of an empty authorization
 * name, NUL, the user, NUL and the password. A NUL inside the user or password is refused, since
 * it would shift the fields.
 */
#include "engine/smtp/sasl.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace mail::engine::smtp {
namespace {

// In "both offered", the server lists LOGIN first, yet PLAIN is chosen because the wanted order
// decides.
TEST(ChooseMechanism, TakesTheFirstWantedThatTheServerOffers) {
  using enum SaslMechanism;
  const std::vector<SaslMechanism> password = {plain, login};
  const struct {
    const char* name;
    std::vector<std::string> offered;
    std::vector<SaslMechanism> wanted;
    std::optional<SaslMechanism> chosen;
  } cases[] = {
      {"both offered: PLAIN first", {"LOGIN", "PLAIN"}, password, plain},
      {"only LOGIN", {"LOGIN", "CRAM-MD5"}, password, login},
      {"neither", {"XOAUTH2", "CRAM-MD5"}, password, std::nullopt},
      {"no AUTH at all", {}, password, std::nullopt},
      {"a token", {"PLAIN", "LOGIN", "XOAUTH2"}, {xoauth2}, xoauth2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(choose_mechanism(c.wanted, {.keywords = {"AUTH"}, .auth_mechanisms = c.offered}), c.chosen);
  }
}

TEST(PlainResponse, CarriesUserAndPasswordAfterAnEmptyAuthorizationName) {
  // "\0alice@example.test\0pa:ss w0rd" in Base64.
  EXPECT_EQ(plain_response("alice@example.test", "pa:ss w0rd"), "AGFsaWNlQGV4YW1wbGUudGVzdABwYTpzcyB3MHJk");
  // The length is given so the string keeps its NUL; built from the literal alone it would end at
  // "pa".
  EXPECT_EQ(plain_response("alice", std::string("pa\0ss", 5)),
            std::unexpected("the user name or password contains a NUL byte"));
}

}  // namespace
}  // namespace mail::engine::smtp
