/*
 * Checks authenticate against scripted SMTP dialogues. A Dialogue holds the lines the client
 * should send, in order, each with its reply. say() hands authenticate a callback that answers a
 * line only if it matches the next turn; otherwise it logs the line and fails. Each case checks
 * the returned result, that every scripted turn was used, and that no unscripted line was sent.
 */
#include "engine/smtp/authenticate.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace mail::engine::smtp {
namespace {

using enum SaslMechanism;

// One line the client should say and the reply the server gives to it.
using Turn = std::pair<std::string, Reply>;

// next points at the turn still to be answered. The callback captures this, so the Dialogue must
// outlive it, as it does within each loop iteration.
struct Dialogue {
  std::vector<Turn> turns;
  std::size_t next = 0;
  std::vector<std::string> unexpected;

  Say say() {
    return [this](std::string_view line) -> std::expected<Reply, std::string> {
      // Running past the script or sending a different line both count as unexpected, which the
      // test reports separately from the result.
      if (next == turns.size() || turns[next].first != line) {
        unexpected.emplace_back(line);
        return std::unexpected("the script has no answer");
      }
      return turns[next++].second;
    };
  }
};

// Offers all three mechanisms, so which one is used depends only on the order of the login's
// mechanisms.
const Extensions offers_everything{.keywords = {"AUTH"}, .auth_mechanisms = {"LOGIN", "PLAIN", "XOAUTH2"}};
const Reply accepted{235, {"2.7.0 Authentication successful"}};
const Reply invalid{535, {"5.7.8 Authentication credentials invalid"}};

// password wants plain before login, so PLAIN is used wherever both are offered. A refusal's error
// quotes the reply's full text. In the XOAUTH2 refusal, the server's 334 challenge must be
// answered with an empty line before the 535 arrives. With no common mechanism, nothing at all is
// sent.
TEST(Authenticate, SpeaksEachMechanismAsRealServersExpect) {
  const SmtpLogin password{.user = "alice@example.test", .secret = "pw", .mechanisms = {plain, login}};
  // "user=alice@example.test^Aauth=Bearer tok^A^A" in Base64.
  const std::string bearer = "dXNlcj1hbGljZUBleGFtcGxlLnRlc3QBYXV0aD1CZWFyZXIgdG9rAQE=";
  const struct {
    const char* name;
    Extensions offered;
    SmtpLogin login;
    std::vector<Turn> turns;
    std::expected<void, std::string> result;
  } cases[] = {
      {"PLAIN in one line",
       offers_everything,
       password,
       {{"AUTH PLAIN AGFsaWNlQGV4YW1wbGUudGVzdABwdw==", accepted}},
       {}},
      {"LOGIN answers two prompts",
       {.auth_mechanisms = {"LOGIN"}},
       password,
       {{"AUTH LOGIN", {334, {"VXNlcm5hbWU6"}}},
        {"YWxpY2VAZXhhbXBsZS50ZXN0", {334, {"UGFzc3dvcmQ6"}}},
        {"cHc=", accepted}},
       {}},
      {"LOGIN refused before the password",
       {.auth_mechanisms = {"LOGIN"}},
       password,
       {{"AUTH LOGIN", {334, {"VXNlcm5hbWU6"}}}, {"YWxpY2VAZXhhbXBsZS50ZXN0", invalid}},
       std::unexpected("the server answered AUTH with 535 5.7.8 Authentication credentials invalid")},
      {"XOAUTH2 accepted",
       offers_everything,
       {.user = "alice@example.test", .secret = "tok", .mechanisms = {xoauth2}},
       {{"AUTH XOAUTH2 " + bearer, accepted}},
       {}},
      {"XOAUTH2 reasons acknowledged before the refusal",
       offers_everything,
       {.user = "alice@example.test", .secret = "tok", .mechanisms = {xoauth2}},
       {{"AUTH XOAUTH2 " + bearer, {334, {"eyJzdGF0dXMiOiI0MDEifQ=="}}}, {"", invalid}},
       std::unexpected("the server answered AUTH with 535 5.7.8 Authentication credentials invalid")},
      {"no mechanism in common",
       {.auth_mechanisms = {"CRAM-MD5"}},
       password,
       {},
       std::unexpected("No compatible authentication mechanism was found")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh dialogue per case, so next and unexpected start at zero.
    Dialogue dialogue{c.turns};
    EXPECT_EQ(authenticate(dialogue.say(), c.offered, c.login), c.result);
    // Catches a client that returns before using all of the script, which the result alone would
    // not show.
    EXPECT_EQ(dialogue.next, c.turns.size()) << "the client stopped early";
    EXPECT_EQ(dialogue.unexpected, std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace mail::engine::smtp
