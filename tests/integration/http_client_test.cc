/*
 * Integration tests for HttpClient against an HTTPS server running in this process on 127.0.0.1.
 * Each test starts a server with a fixed table of replies and sends requests through a client that
 * trusts the test certificate authority. It then checks both the answer and what the server
 * recorded receiving. Further cases cover the body-size cap, certificate and name checks, connect
 * and trust-anchor failures, and the two ways a request to a silent server can end.
 */
#include "platform/net/http_client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "integration/https_test_server.h"
#include "integration/misbehaving_servers.h"
#include "integration/results.h"
#include "integration/test_certificates.h"

namespace orvo::net {
namespace {

using namespace std::chrono_literals;
using test_servers::HttpsReply;
using test_servers::HttpsTestServer;
using test_servers::require;
using test_servers::TestCertificates;
using ::testing::Contains;
using ::testing::HasSubstr;

// The client's max_body_size. RefusesAnswersLargerThanTheCap serves bodies of exactly this size,
// one byte more, and 8 MiB, to test both sides of the limit.
constexpr std::size_t cap = 64 * 1024;

class HttpClientTest : public ::testing::Test {
 protected:
  // Starts a server presenting `identity`, unwrapped with require. The server keeps answering for
  // as long as the returned pointer lives.
  std::unique_ptr<HttpsTestServer> serve(std::map<std::string, HttpsReply> replies,
                                         const test_servers::CertificateFiles& identity) {
    return require(HttpsTestServer::start(identity, std::move(replies)));
  }
  std::unique_ptr<HttpsTestServer> serve(std::map<std::string, HttpsReply> replies) {
    // Presents the server certificate issued by the test CA, which the fixture's client trusts.
    return serve(std::move(replies), certificates.server());
  }

  // Declared before client because members initialize in declaration order, and the client's
  // initializer reads certificates.ca().
  TestCertificates certificates = require(TestCertificates::create());
  HttpClient client = require(
      HttpClient::create({.user_agent = "Orvo Mail", .max_body_size = cap, .extra_trust_anchor = certificates.ca()}));
};

TEST_F(HttpClientTest, GetsStatusAndBodyWithTheRequestsHeaders) {
  const auto server = serve({{"/found?q=1", {.body = "<found/>"}}, {"/gone", {.status = 410, .body = "gone"}}});
  // The server matches on the whole request target, so the query string is part of the table key
  // "/found?q=1".
  const auto found = client.get(server->base_url() + "/found?q=1", {{"accept", "application/dns-json"}});
  ASSERT_TRUE(found) << found.error();
  EXPECT_EQ(found->status, 200);
  EXPECT_EQ(found->body, "<found/>");
  // The server records each request before writing its answer, so once the answer has arrived the
  // request is already at index 0.
  const auto request = server->requests().at(0);
  EXPECT_EQ(request.method, "GET");
  EXPECT_THAT(request.headers, Contains("accept: application/dns-json"));
  EXPECT_THAT(request.headers, Contains("user-agent: Orvo Mail"));

  // A refusal is an answer, not an error.
  const auto gone = client.get(server->base_url() + "/gone");
  // A non-2xx status still yields a value, with the status and body as sent.
  ASSERT_TRUE(gone) << gone.error();
  EXPECT_EQ(gone->status, 410);
  EXPECT_EQ(gone->body, "gone");
}

TEST_F(HttpClientTest, PostsAnEncodedForm) {
  const auto server = serve({{"/token", {.content_type = "application/json", .body = R"({"ok":true})"}}});
  const auto answer =
      client.post_form(server->base_url() + "/token", {{"grant_type", "refresh_token"}, {"refresh_token", "a+b c/é"}});
  ASSERT_TRUE(answer) << answer.error();
  EXPECT_EQ(answer->body, R"({"ok":true})");
  const auto request = server->requests().at(0);
  EXPECT_EQ(request.method, "POST");
  // Names and values are joined by = and &. The space becomes %20, the plus and the slash are
  // escaped, and é appears as its two UTF-8 bytes, each escaped.
  EXPECT_EQ(request.body, "grant_type=refresh_token&refresh_token=a%2Bb%20c%2F%C3%A9");
  EXPECT_THAT(request.headers, Contains("content-type: application/x-www-form-urlencoded"));
}

TEST_F(HttpClientTest, RefusesAnswersLargerThanTheCap) {
  const auto server = serve({{"/at-cap", {.body = std::string(cap, 'a')}},
                             {"/above-cap", {.body = std::string(cap + 1, 'a')}},
                             {"/huge", {.body = std::string(8 * 1024 * 1024, 'a')}}});
  const auto at_cap = client.get(server->base_url() + "/at-cap");
  ASSERT_TRUE(at_cap) << at_cap.error();
  EXPECT_EQ(at_cap->body.size(), cap);
  // One byte over the cap fails with the same message as a body 128 times the cap (8 MiB / 64
  // KiB).
  for (const char* path : {"/above-cap", "/huge"}) {
    SCOPED_TRACE(path);
    const auto refused = client.get(server->base_url() + path);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "the server's answer is too large");
  }
}

TEST_F(HttpClientTest, VerifiesTheServersCertificateAndName) {
  // A certificate from an unknown issuer, an expired one, and one for another host name. The
  // client must reject each of them.
  const test_servers::CertificateFiles identities[] = {certificates.untrusted(), certificates.expired(),
                                                       certificates.wrong_name()};
  for (const auto& identity : identities) {
    SCOPED_TRACE(identity.certificate.filename().string());
    const auto server = serve({{"/", {.body = "secret"}}}, identity);
    const auto answer = client.get(server->base_url() + "/");
    // gtest evaluates the streamed message only when the expectation fails, so answer->body is
    // read only when answer holds a value.
    EXPECT_FALSE(answer) << "got " << answer->body;
  }
  const auto server = serve({{"/", {.body = "secret"}}});
  // A client created without extra_trust_anchor also refuses the valid test certificate. The
  // acceptance above therefore comes from the added anchor.
  const auto without_test_ca = require(HttpClient::create({}));
  EXPECT_FALSE(without_test_ca.get(server->base_url() + "/"));
}

TEST_F(HttpClientTest, ReportsConnectionFailures) {
  const auto closed = require(test_servers::reserve_closed_port());
  // Nothing is expected to listen on the reserved port, so the connection attempt itself fails.
  const auto refused = client.get("https://127.0.0.1:" + std::to_string(closed.port) + "/");
  ASSERT_FALSE(refused);
  EXPECT_THAT(refused.error(), HasSubstr("connect"));

  // A trust anchor that cannot be read fails at creation, before any request is made.
  const auto missing_anchor = HttpClient::create({.extra_trust_anchor = "/nonexistent/ca.pem"});
  ASSERT_FALSE(missing_anchor);
  EXPECT_EQ(missing_anchor.error(), "could not load the trust anchor /nonexistent/ca.pem");
}

TEST_F(HttpClientTest, SilentServerEndsByTimeoutOrStopCondition) {
  const auto silent = require(test_servers::start_silent_server());
  const std::string url = "https://127.0.0.1:" + std::to_string(silent.port) + "/";

  // The silent server never answers, so a 300 ms timeout ends the request with an error that
  // mentions time.
  const auto impatient = require(HttpClient::create({.timeout = 300ms, .extra_trust_anchor = certificates.ca()}));
  const auto timed_out = impatient.get(url);
  ASSERT_FALSE(timed_out);
  EXPECT_THAT(timed_out.error(), HasSubstr("time"));

  // The client's own timeout is far away: only the stop condition can end this.
  const auto stop_at = std::chrono::steady_clock::now() + 100ms;
  // The third argument is a predicate that turns true 100 ms from now. The request must end with
  // the stopped error, well before the default timeout.
  const auto stopped = client.get(url, {}, [&] { return std::chrono::steady_clock::now() >= stop_at; });
  ASSERT_FALSE(stopped);
  EXPECT_EQ(stopped.error(), "the request was stopped");
}

}  // namespace
}  // namespace orvo::net
