/*
 * Integration tests of Connection against real local servers: an OpenSSL echo server that answers
 * each line reversed, and small servers that stay silent, trickle bytes or close early. Each test
 * gets a fresh fixture with test certificates, a two-thread runtime and a TLS setup trusting the
 * test CA. The checks cover successful exchanges, certificate refusals, idle timeouts, stop
 * requests, overall exchange limits, servers going away, and setup errors caught before any
 * network use.
 */
#include "platform/net/connection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <functional>
#include <stop_token>
#include <string>
#include <thread>

#include "integration/misbehaving_servers.h"
#include "integration/openssl_server.h"
#include "integration/read_until.h"
#include "integration/results.h"
#include "integration/test_certificates.h"

namespace orvo::net {
namespace {

using namespace std::chrono_literals;
using test_servers::CertificateFiles;
using test_servers::error_of;
using test_servers::OpenSslServer;
using test_servers::read_until;
using test_servers::require;
using test_servers::TestCertificates;
using ::testing::AnyOf;
using ::testing::HasSubstr;
using ::testing::Not;

// Only the idle wait is shortened; the other fields keep their defaults.
constexpr Timeouts short_timeouts{.idle = 300ms};

class ConnectionTest : public ::testing::Test {
 protected:
  TestCertificates certificates = require(TestCertificates::create());
  std::unique_ptr<Runtime> runtime = require(Runtime::create(2));
  TlsConfig trusting_test_ca = require(TlsConfig::with_extra_trust_anchor(certificates.ca()));
};

std::string lower_case(std::string text) {
  // The cast to unsigned char keeps std::tolower defined for bytes above 127.
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The time `action` took.
template <class Action>
std::chrono::steady_clock::duration timed(Action action) {
  const auto start = std::chrono::steady_clock::now();
  action();
  return std::chrono::steady_clock::now() - start;
}

TEST_F(ConnectionTest, ExchangesBytesWithATrustedServerByNameAndByAddress) {
  auto server = require(OpenSslServer::start(certificates.server()));
  // The same certificate must pass both for a host name and for a literal address, which are
  // matched against the certificate in different ways.
  for (const char* const host : {"localhost", "127.0.0.1"}) {
    SCOPED_TRACE(host);
    auto connection = Connection::connect_tls(*runtime, trusting_test_ca, host, server.port());
    ASSERT_TRUE(connection.has_value()) << connection.error();
    ASSERT_TRUE(connection->write_all("hello\n").has_value());
    // value_or("") turns a failed read into an empty string, so the failure shows as a mismatch
    // instead of ending the test.
    EXPECT_EQ(read_until(*connection, "\n").value_or(""), "olleh\n");
  }
}

TEST_F(ConnectionTest, CarriesMoreThanOneTlsRecordEachWay) {
  auto server = require(OpenSslServer::start(certificates.server()));
  std::string lines;
  std::string reversed;
  // Each line is 11 bytes, such as "line-10000\n", so 4000 lines make 44000 bytes, more than one
  // TLS record of at most 16 KiB can carry in either direction.
  for (int i = 10000; i < 14000; ++i) {
    const std::string number = std::to_string(i);
    lines += "line-" + number + "\n";
    reversed += std::string(number.rbegin(), number.rend()) + "-enil\n";
  }
  auto connection = require(Connection::connect_tls(*runtime, trusting_test_ca, "localhost", server.port()));
  ASSERT_TRUE(connection.write_all(lines).has_value());
  // 13999 reversed is "99931", so reading stops at the echo of the last line, and the whole reply
  // must match.
  EXPECT_EQ(read_until(connection, "99931-enil\n").value_or(""), reversed);
}

TEST_F(ConnectionTest, RefusesCertificatesItCannotTrust) {
  const struct {
    const char* name;
    CertificateFiles identity;
    const char* host;
    bool trust_test_ca;
    const char* reason;
  } cases[] = {
      {"unknown issuer", certificates.untrusted(), "localhost", true, "unable to get local issuer certificate"},
      {"test CA without the extra anchor", certificates.server(), "localhost", false,
       "unable to get local issuer certificate"},
      {"expired", certificates.expired(), "localhost", true, "certificate has expired"},
      {"other host name", certificates.wrong_name(), "localhost", true, "hostname mismatch"},
      {"other address", certificates.wrong_name(), "127.0.0.1", true, "IP address mismatch"},
  };
  const TlsConfig system_trust = require(TlsConfig::create());
  // Each case starts its own server with its own identity; only the second case uses system trust,
  // which lacks the test CA.
  for (const auto& refusal : cases) {
    SCOPED_TRACE(refusal.name);
    auto server = require(OpenSslServer::start(refusal.identity));
    const auto connection = Connection::connect_tls(*runtime, refusal.trust_test_ca ? trusting_test_ca : system_trust,
                                                    refusal.host, server.port());
    ASSERT_FALSE(connection.has_value());
    EXPECT_THAT(connection.error(), HasSubstr("certificate verify failed"));
    EXPECT_THAT(connection.error(), HasSubstr(refusal.reason));
  }
}

TEST_F(ConnectionTest, AClosedPortIsRefused) {
  const auto closed = require(test_servers::reserve_closed_port());
  const auto connection = Connection::connect_tls(*runtime, trusting_test_ca, "127.0.0.1", closed.port);
  ASSERT_FALSE(connection.has_value());
  EXPECT_THAT(connection.error(), HasSubstr("refused"));
}

TEST_F(ConnectionTest, EveryWaitForASilentServerEndsAfterTheIdleTimeout) {
  const auto silent = require(test_servers::start_silent_server());
  auto echo = require(OpenSslServer::start(certificates.server()));
  // Opened with the default patience, which a loaded machine needs; only the waits
  // under test get the short timeout.
  auto plain = require(Connection::connect_plain(*runtime, trusting_test_ca, "localhost", silent.port));
  auto secured = require(Connection::connect_tls(*runtime, trusting_test_ca, "localhost", echo.port()));
  plain.set_timeouts(short_timeouts);
  secured.set_timeouts(short_timeouts);

  const struct {
    const char* name;
    std::function<std::string()> wait;
  } waits[] = {
      // Under load the name lookup or the connection attempt may be what times out;
      // either is a wait for the silent server and must read the same way.
      {"handshake",
       [&] {
         // The silent server never answers the handshake, so the short idle timeout must end the
         // attempt.
         return error_of(Connection::connect_tls(*runtime, trusting_test_ca, "localhost", silent.port, short_timeouts));
       }},
      {"plain read", [&] { return error_of(plain.read_some()); }},
      {"secured read", [&] { return error_of(secured.read_some()); }},
  };
  for (const auto& [name, wait] : waits) {
    SCOPED_TRACE(name);
    std::string error;
    // The lambda stores the error so that timed measures the whole call.
    const auto waited = timed([&] { error = wait(); });
    EXPECT_THAT(error, HasSubstr("timed out"));
    // Nothing in it may read as a TLS failure: the server is silent, not untrusted.
    EXPECT_THAT(lower_case(error),
                Not(AnyOf(HasSubstr("tls"), HasSubstr("ssl"), HasSubstr("handshake"), HasSubstr("certificate"))));
    // A wait that ended sooner than the idle timeout did not actually wait for the server.
    EXPECT_GE(waited, short_timeouts.idle);
  }
  // The timeout closed the connection: the next read fails on the closed socket
  // instead of waiting out another timeout.
  const auto after_timeout = secured.read_some();
  ASSERT_FALSE(after_timeout.has_value());
  EXPECT_THAT(after_timeout.error(), Not(HasSubstr("timed out")));
}

TEST_F(ConnectionTest, AStopRequestEndsTheWaitInProgressAndEveryLaterCall) {
  const auto silent = require(test_servers::start_silent_server());
  std::stop_source stop;
  // The default patience: only the stop can end these waits before minutes pass.
  auto plain =
      require(Connection::connect_plain(*runtime, trusting_test_ca, "localhost", silent.port, {}, stop.get_token()));
  // The stop comes from another thread and races the read below; the silent server never answers,
  // so only the stop can end that read.
  std::jthread stopper([&stop] { stop.request_stop(); });
  EXPECT_EQ(error_of(plain.read_some()), "waiting for the server cancelled");
  // After join the stop has surely been requested, so each later call must fail at once, naming
  // the step it was in.
  stopper.join();
  EXPECT_EQ(error_of(plain.write_all("a")), "sending to the server cancelled");
  EXPECT_EQ(error_of(plain.start_tls()), "secure session setup cancelled");
  // A new connection with the already stopped token fails at name resolution, its first step.
  EXPECT_EQ(
      error_of(Connection::connect_tls(*runtime, trusting_test_ca, "localhost", silent.port, {}, stop.get_token())),
      "name resolution cancelled");
}

TEST_F(ConnectionTest, AServerTricklingBytesCannotOutlastTheExchange) {
  // A TLS record header announcing 16 KiB, whose body then comes a byte at a time:
  // every read gets something long before the idle timeout.
  const auto trickling =
      require(test_servers::start_trickling_server(std::string("\x16\x03\x03\x40\x00", 5) + std::string(3000, '\0')));
  // The expected error text quotes this same number, 300 ms.
  constexpr auto limit = 300ms;
  const struct {
    const char* name;
    std::function<std::string()> exchange;
  } exchanges[] = {
      {"opening",
       [&] {
         // Each trickled byte keeps single reads busy, so only the opening limit can end the
         // handshake.
         return error_of(
             Connection::connect_tls(*runtime, trusting_test_ca, "localhost", trickling->port(), {.opening = limit}));
       }},
      {"reading",
       [&] {
         auto plain = require(Connection::connect_plain(*runtime, trusting_test_ca, "localhost", trickling->port()));
         // The reads go on until one fails, and that failure must be the exchange limit, not the
         // idle timeout.
         plain.begin_exchange(limit);
         std::expected<std::string, std::string> piece;
         while ((piece = plain.read_some())) {
         }
         return piece.error();
       }},
  };
  for (const auto& [name, exchange] : exchanges) {
    SCOPED_TRACE(name);
    std::string error;
    const auto waited = timed([&] { error = exchange(); });
    EXPECT_THAT(error, HasSubstr("timed out: the exchange took longer than 300 ms"));
    EXPECT_GE(waited, limit);
  }
}

TEST_F(ConnectionTest, AServerThatGoesAwayMidStreamEndsTheWaitWithAnError) {
  // The text ends mid-word, so the received bytes must equal it exactly, with no line ending to
  // wait for.
  auto closing = require(test_servers::start_closing_server("* OK and then noth"));

  auto plain = require(Connection::connect_plain(*runtime, trusting_test_ca, "localhost", closing->port()));
  std::string received;
  std::expected<std::string, std::string> piece;
  while ((piece = plain.read_some())) received += *piece;
  EXPECT_EQ(received, "* OK and then noth");
  EXPECT_EQ(piece.error(), "connection closed by the server");

  // The same server answers with plain text, so a handshake against it must fail rather than hang.
  const auto handshake = Connection::connect_tls(*runtime, trusting_test_ca, "localhost", closing->port());
  ASSERT_FALSE(handshake.has_value());
  EXPECT_THAT(handshake.error(), HasSubstr("TLS handshake failed"));

  auto echo = require(OpenSslServer::start(certificates.server()));
  auto secured = require(Connection::connect_tls(*runtime, trusting_test_ca, "localhost", echo.port()));
  ASSERT_TRUE(secured.write_all("hi\n").has_value());
  ASSERT_EQ(read_until(secured, "\n").value_or(""), "ih\n");
  // Stopping the echo server's process ends the live session from the server's side.
  echo.stop();
  EXPECT_EQ(error_of(secured.read_some()), "connection closed by the server");
}

// A plain TEST with no fixture, so nothing is created beyond what each call needs.
TEST(NetSetup, RefusesWhatCannotWorkBeforeAnyNetworkUse) {
  EXPECT_EQ(error_of(Runtime::create(0)), "the network runtime needs at least one thread");
  EXPECT_THAT(error_of(TlsConfig::with_extra_trust_anchor("/nonexistent/ca.pem")),
              HasSubstr("could not load the trust anchor /nonexistent/ca.pem: "));

  auto runtime = require(Runtime::create(1));
  // The space in the host name is refused with its own message before any lookup.
  EXPECT_EQ(error_of(Connection::connect_tls(*runtime, require(TlsConfig::create()), "imap example.com", 993)),
            "invalid server name: ' ' is not allowed");
}

}  // namespace
}  // namespace orvo::net
