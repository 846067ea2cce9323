/*
 * Runs account verification end to end against local servers: a Dovecot IMAP server, the SMTP sink
 * and a token introspection server, all serving certificates from a test CA that the options add
 * as a trust anchor. Each test builds Alice's settings with account(), routes ports 465 and 587 to
 * a chosen test port through options(), runs verify() and compares a one-line outcome text. The
 * sink's recorded sessions then show which connections reached NOOP, over which TLS version and
 * with which mechanism. The servers and the vault folder are fixture members, made anew for each
 * test, and their logs are printed when a test fails.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>

#include <chrono>
#include <functional>
#include <future>
#include <iostream>
#include <memory>
#include <string>
#include <variant>

#include "integration/dovecot_server.h"
#include "integration/misbehaving_servers.h"
#include "integration/openssl_server.h"
#include "integration/results.h"
#include "integration/smtp_sink.h"
#include "integration/token_introspection_server.h"
#include "oauth/oauth_tokens.h"
#include "platform/accounts/secret_vault.h"
#include "platform/storage/temp_folder.h"
#include "validate/pending_verification.h"

namespace mail::validate {
namespace {

using namespace std::chrono_literals;
using engine::StoredConfig;
using orvo::test_servers::require;
using orvo::test_servers::SinkSession;
using ::testing::ElementsAre;

// Alice signs in with the same password at both servers and is the one user given an OAuth token.
const std::string alice = "alice@example.test";
const std::string alice_password = "alice-secret";
const std::string alice_token = "alice-access-token";
// Known to both servers, but with another password at the SMTP server.
const std::string carol = "carol@example.test";
// Let in by both servers, then told no when it says NOOP.
const std::string refused = "noop-refused@example.test";

// The ports written into the account settings; options() redirects both to test servers, so the
// settings keep the real port numbers.
constexpr std::uint16_t smtps = 465;
constexpr std::uint16_t submission = 587;

// Starts a verification and waits for its one answer and for its thread to end.
VerificationResult verify(const StoredConfig& config, const VerificationOptions& options,
                          const std::function<void(PendingVerification&)>& meanwhile = {}) {
  // The callback fulfils this promise, so it must come exactly once: a second set_value on the
  // same promise would throw.
  std::promise<void> answered;
  auto pending = require(start_verification(config, options, [&answered] { answered.set_value(); }));
  // Runs while the check is under way, for example to cancel it.
  if (meanwhile) meanwhile(pending);
  // The answer comes first, then pending.wait() waits for the thread to end, so poll() reads a
  // settled state.
  answered.get_future().wait();
  pending.wait();
  auto polled = pending.poll();
  // Any other alternative means the thread ended without a result, which is reported as an error
  // text the expectations will not match.
  if (!std::holds_alternative<VerificationResult>(polled)) return std::unexpected("(the thread gave no answer)");
  return std::get<VerificationResult>(std::move(polled));
}

// One string per result, so a failed EXPECT_EQ shows the error text itself.
std::string outcome(const VerificationResult& result) { return result ? "verified" : result.error(); }

class VerificationTest : public ::testing::Test {
 protected:
  // Alice's settings as the setup form would hand them over, her SMTP server behind
  // port 465; `options` sends the SMTP check to the test server's ports.
  [[nodiscard]] StoredConfig account() const {
    // IMAP goes straight to Dovecot's implicit TLS port; SMTP names port 465, which options() maps
    // to a sink port.
    return {.display_name = "Alice",
            .email = alice,
            .imap_host = "localhost",
            .imap_port = dovecot.imaps_port(),
            .smtp_host = "localhost",
            .smtp_port = smtps,
            .username = alice,
            .password = alice_password};
  }

  // A port_587 of 0 keeps the STARTTLS port. For example, options(untrusted.port()) sends 465 to
  // the untrusted server and 587 to the sink's STARTTLS port.
  [[nodiscard]] VerificationOptions options(std::uint16_t port_465, std::uint16_t port_587 = 0) const {
    VerificationOptions options{.extra_trust_anchor = certificates.ca(), .vault_folder = vault.path()};
    options.smtp_port_redirects = {{smtps, port_465}, {submission, port_587 != 0 ? port_587 : sink.starttls_port()}};
    return options;
  }

  // The default route, with 465 going to the sink's implicit TLS port.
  [[nodiscard]] VerificationOptions options() const { return options(sink.implicit_tls_port()); }

  [[nodiscard]] std::vector<SinkSession> sessions() const { return require(sink.sessions()); }

  void TearDown() override {
    // Both logs are shown only for a failed test, since a passing one does not need them.
    if (HasFailure()) std::cerr << "Dovecot's log:\n" << dovecot.log() << "\nThe SMTP server's log:\n" << sink.log();
  }

  // Members are built in declaration order, so the certificates and the introspection server exist
  // before Dovecot and the sink, which use them.
  orvo::test_servers::TestCertificates certificates = require(orvo::test_servers::TestCertificates::create());
  std::unique_ptr<orvo::test_servers::TokenIntrospectionServer> tokens =
      require(orvo::test_servers::TokenIntrospectionServer::start());
  orvo::test_servers::DovecotServer dovecot = require(orvo::test_servers::DovecotServer::start(
      certificates, {.users = {{alice, alice_password}, {carol, "carol-imap"}, {refused, "refused-secret"}},
                     .oauth_introspection_url = tokens->url()}));
  orvo::test_servers::SmtpSink sink = require(orvo::test_servers::SmtpSink::start(
      certificates, {.users = {{alice, alice_password}, {carol, "carol-smtp"}, {refused, "refused-secret"}},
                     .tokens = {{alice_token, alice}}}));
  orvo::storage::TempFolder vault = require(orvo::storage::TempFolder::create("orvo-verification-vault-"));
};

// The TLS switches are turned off here, yet both checks must still run over TLS.
TEST_F(VerificationTest, VerifiesOverTlsWhateverTheSwitchesSay) {
  StoredConfig implicit = account();
  StoredConfig upgraded = account();
  upgraded.smtp_port = submission;
  // With these switches off and port 587, the check still has to upgrade with STARTTLS, as the
  // recorded session shows.
  upgraded.imap_tls = upgraded.smtp_tls = false;

  EXPECT_EQ(outcome(verify(implicit, options())), "verified");
  EXPECT_EQ(outcome(verify(upgraded, options())), "verified");

  // Port 465 spoke TLS from the first byte; port 587 was upgraded before the login.
  // A password goes by PLAIN, the first of the mechanisms the client would use.
  EXPECT_THAT(sessions(), ElementsAre(SinkSession{sink.implicit_tls_port(), "TLSv1.3", alice, "PLAIN"},
                                      SinkSession{sink.starttls_port(), "TLSv1.3", alice, "PLAIN"}));
}

// The password is cleared, so only the stored token can sign in: Dovecot checks it through the
// introspection server, and the sink checks it against its own token list.
TEST_F(VerificationTest, AnOAuthAccountSignsInToBothServersWithItsStoredToken) {
  // Without this grant, Dovecot's introspection would refuse the token.
  tokens->grant(alice_token, alice);
  auto secrets = require(orvo::accounts::SecretVault::open_in(vault.path()));
  // A token the engine would refresh first is used as it is: verifying writes nothing.
  secrets.put({alice}, oauth::to_json({.access_token = alice_token, .refresh_token = "r", .expires_in = 0}));
  require(secrets.try_save());
  StoredConfig config = account();
  config.auth = engine::AuthKind::OAuth;
  config.password.clear();

  // Alice's SMTP session is recorded with XOAUTH2, not PLAIN.
  EXPECT_EQ(outcome(verify(config, options())), "verified");
  EXPECT_THAT(sessions(), ElementsAre(SinkSession{sink.implicit_tls_port(), "TLSv1.3", alice, "XOAUTH2"}));
  // The vault read back from disk must still hold exactly the token stored above.
  EXPECT_EQ(require(orvo::accounts::SecretVault::open_in(vault.path())).get({alice}), secrets.get({alice}));
}

// One table of broken setups; each is applied to fresh settings and must give its own message
// naming IMAP or SMTP.
TEST_F(VerificationTest, EachFailureNamesTheServerAndWhatWentWrong) {
  // A port with nothing listening, for the connection-refused case.
  const auto closed = require(orvo::test_servers::reserve_closed_port());
  auto untrusted = require(orvo::test_servers::OpenSslServer::start(certificates.untrusted()));
  const auto turning_away = require(orvo::test_servers::start_closing_server("554 5.3.2 Not accepting mail\r\n"));
  // Builds a change that sets one port field, chosen by pointer to member, such as imap_port or
  // smtp_port.
  const auto port = [](std::uint16_t StoredConfig::*field, std::uint16_t value) {
    return [=](StoredConfig& config) { config.*field = value; };
  };
  // Email and username change together, since the settings use the address as the login name.
  const auto login = [](const std::string& name, const std::string& password) {
    return [=](StoredConfig& config) {
      config.email = config.username = name;
      config.password = password;
    };
  };
  const auto unchanged = [](StoredConfig&) {};
  const struct {
    std::string name;
    std::function<void(StoredConfig&)> change;
    VerificationOptions options;
    std::string expected;
  } cases[] = {
      {"nothing listens on the IMAP port", port(&StoredConfig::imap_port, closed.port), options(),
       "IMAP login failed: connection refused — check the host and port"},
      {"wrong password", login(alice, "not-her-password"), options(),
       "IMAP login failed: authentication failed — check the username and password"},
      {"IMAP certificate from an unknown CA", port(&StoredConfig::imap_port, untrusted.port()), options(),
       "IMAP login failed: TLS/certificate error — the server's certificate wasn't trusted"},
      {"SMTP server knows another password", login(carol, "carol-imap"), options(),
       "SMTP handshake failed: authentication failed — check the username and password"},
      {"SMTP certificate from an unknown CA", unchanged, options(untrusted.port()),
       "SMTP handshake failed: TLS/certificate error — the server's certificate wasn't trusted"},
      {"SMTP server offers neither PLAIN nor LOGIN", unchanged, options(sink.token_only_port()),
       "SMTP handshake failed: connection failed: No compatible authentication mechanism was found"},
      {"port 587 without STARTTLS is never used in the clear", port(&StoredConfig::smtp_port, submission),
       options(sink.implicit_tls_port(), sink.cleartext_port()),
       "SMTP handshake failed: TLS/certificate error — the server's certificate wasn't trusted"},
      {"SMTP server turns the connection away", port(&StoredConfig::smtp_port, submission),
       options(sink.implicit_tls_port(), turning_away->port()),
       "SMTP handshake failed: connection failed: the server answered the connection with 554 5.3.2 Not accepting "
       "mail"},
      {"SMTP server refuses NOOP", login(refused, "refused-secret"), options(),
       "SMTP handshake failed: SMTP server did not accept the connection"},
  };
  // The same servers serve every case, so the sink's sessions build up across the loop.
  for (const auto& c : cases) {
    // Labels any failure with the case's name.
    SCOPED_TRACE(c.name);
    // Each case starts from untouched settings, so one case's change cannot leak into the next.
    StoredConfig config = account();
    c.change(config);
    EXPECT_EQ(outcome(verify(config, c.options)), c.expected);
  }
  // Only the session that got as far as NOOP was recorded: no password crossed the
  // connection that offered no STARTTLS.
  EXPECT_THAT(sessions(), ElementsAre(SinkSession{sink.implicit_tls_port(), "TLSv1.3", refused, "PLAIN"}));
}

// The silent server accepts a connection and never answers, so only the 300 ms limit can end the
// IMAP login.
TEST_F(VerificationTest, ASilentServerRunsIntoTheLimit) {
  const auto silent = require(orvo::test_servers::start_silent_server());
  StoredConfig config = account();
  config.imap_port = silent.port;
  VerificationOptions short_limit = options();
  short_limit.limit = 300ms;

  EXPECT_EQ(outcome(verify(config, short_limit)), "IMAP login failed: Account verification timed out");
}

// The check is cancelled while it waits on a silent IMAP server, and must end with the
// cancellation message rather than a timeout.
TEST_F(VerificationTest, CancellingEndsTheCheckUnderWay) {
  const auto silent = require(orvo::test_servers::start_silent_server());
  StoredConfig config = account();
  config.imap_port = silent.port;

  // Held open: a closed connection would end the check by itself.
  orvo::test_servers::UniqueFd connection;
  // The default limit: only the cancellation can end the check soon.
  const auto result = verify(config, options(), [&](PendingVerification& pending) {
    // Cancelled once the check is waiting for the server's answer.
    pollfd waiting{.fd = silent.fd.get(), .events = POLLIN, .revents = 0};
    // Waits up to 60 s for the check's connection to arrive on the listening socket; if it fails,
    // the ASSERT leaves only this callback, so pending.cancel() is never called.
    ASSERT_EQ(::poll(&waiting, 1, 60'000), 1);
    // Accepting here means cancel() lands while the check waits for a greeting.
    connection.reset(::accept(silent.fd.get(), nullptr, nullptr));
    pending.cancel();
  });
  EXPECT_EQ(outcome(result), "IMAP login failed: Account verification cancelled");
}

}  // namespace
}  // namespace mail::validate
