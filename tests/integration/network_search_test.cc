/*
 * Drives search_network and ProviderDiscovery against a local HTTPS test server whose base URL
 * replaces every search endpoint, so each test scripts which targets answer and then reads the
 * server's request log to see which targets were asked, and in what order. A table test walks the
 * source order: two autoconfig prefixes, the ISP database, then two DNS-over-HTTPS resolvers whose
 * MX answer picks a major provider. Other tests check request headers, check that a known domain
 * skips DNS and that malformed addresses cause no request, and check that a silent server ends the
 * search only at the whole-search limit or on cancel.
 */
#include "autoconfig/network_search.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>

#include "autoconfig/provider_discovery.h"
#include "autoconfig/provider_table.h"
#include "integration/https_test_server.h"
#include "integration/misbehaving_servers.h"
#include "integration/results.h"
#include "integration/test_certificates.h"

namespace mail::autoconfig {
namespace {

using namespace std::chrono_literals;
using orvo::test_servers::HttpsReply;
using orvo::test_servers::HttpsTestServer;
using orvo::test_servers::require;
using orvo::test_servers::TestCertificates;
using ::testing::Contains;
using ::testing::ElementsAreArray;

constexpr char address[] = "mira@example.org";
// Targets are compared verbatim with the server's request log, so the address's '@' must appear
// here as %40.
constexpr char first_url[] = "/first/example.org/mail/config-v1.1.xml?emailaddress=mira%40example.org";
constexpr char second_url[] =
    "/second/example.org/.well-known/autoconfig/mail/config-v1.1.xml?emailaddress=mira%40example.org";
constexpr char isp_url[] = "/isp/v1.1/example.org";
// Both resolvers are asked for the MX records of the domain; every table row that reaches them
// expects this path before the /dns-query one.
constexpr char google_dns_url[] = "/resolve?name=example.org&type=MX";
constexpr char cloudflare_dns_url[] = "/dns-query?name=example.org&type=MX";

// The padding lands inside displayName, so a test can make the document as large as it likes while
// its server settings stay the same.
std::string document(std::string_view imap_host, std::string_view padding = "") {
  return "<clientConfig><emailProvider id=\"example.org\"><displayName>Example" + std::string(padding) +
         "</displayName><incomingServer type=\"imap\"><hostname>" + std::string(imap_host) +
         "</hostname><port>993</port><socketType>SSL</socketType></incomingServer>"
         "<outgoingServer type=\"smtp\"><hostname>smtp.example.org</hostname><port>465</port>"
         "<socketType>SSL</socketType></outgoingServer></emailProvider></clientConfig>";
}

// The settings expected back from document(imap_host) without padding: every field except the IMAP
// host is fixed to match that XML.
DiscoveredSettings documented(std::string imap_host) {
  return {.imap_host = std::move(imap_host),
          .smtp_host = "smtp.example.org",
          .display_name = "Example",
          .imap_port = 993,
          .smtp_port = 465,
          .imap_tls = true,
          .smtp_tls = true,
          .oauth = false};
}

// records is spliced unchanged into the Answer array, so it must already be JSON objects joined by
// commas.
HttpsReply dns_answer(std::string_view records) {
  return {
      .content_type = "application/dns-json",
      .body = R"({"Status":0,"Question":[{"name":"example.org.","type":15}],"Answer":[)" + std::string(records) + "]}"};
}

// All five sources share one base URL, so one server answers them all and its log shows their
// order; for example, base + "/first/" followed by example.org/mail/config-v1.1.xml gives
// first_url.
SearchEndpoints endpoints_at(const std::string& base) {
  return {.autoconfig_prefix = base + "/first/",
          .well_known_prefix = base + "/second/",
          .isp_database = base + "/isp",
          .dns_resolvers = {base + "/resolve", base + "/dns-query"}};
}

class NetworkSearchTest : public ::testing::Test {
 protected:
  // extra_trust_anchor makes the search accept the test server, whose certificate comes from the
  // same TestCertificates as this CA.
  SearchOptions options_for(const std::string& base) {
    return {.endpoints = endpoints_at(base), .extra_trust_anchor = certificates.ca()};
  }

  TestCertificates certificates = require(TestCertificates::create());
};

// One scenario: the replies by target, the result search_network must return, and the targets that
// must be asked, in order.
struct Row {
  const char* name;
  std::map<std::string, HttpsReply> replies;
  std::optional<DiscoveredSettings> expected;
  std::vector<std::string> asked;
};

TEST_F(NetworkSearchTest, AsksEachSourceInTurnUntilOneAnswers) {
  // 300 KiB of spaces: with it the first document must be refused and the second one used.
  const std::string huge_padding(300 * 1024, ' ');
  // Traces to note: in first-url-wins only first_url is asked, so the search stops at the first
  // usable answer; in dns-answer-leads-to-google Google wins even though mx.example.net carries
  // the lower preference, 10 against 20; in nothing-anywhere the second resolver is still asked
  // after the first one's MX names no known provider, and its broken body "{" ends the search with
  // nothing.
  const Row rows[] = {
      {"first-url-wins",
       {{first_url, {.body = document("imap.first.example.org")}}, {second_url, {.body = document("imap.second")}}},
       documented("imap.first.example.org"),
       {first_url}},
      {"404-moves-on",
       {{second_url, {.body = document("imap.second.example.org")}}},
       documented("imap.second.example.org"),
       {first_url, second_url}},
      {"error-status-and-html-move-on",
       {{first_url, {.status = 500, .body = document("imap.broken.example.org")}},
        {second_url, {.content_type = "text/html", .body = "<html><body>Welcome</body></html>"}},
        {isp_url, {.body = document("imap.isp.example.org")}}},
       documented("imap.isp.example.org"),
       {first_url, second_url, isp_url}},
      {"huge-document-is-refused",
       {{first_url, {.body = document("imap.huge.example.org", huge_padding)}},
        {second_url, {.body = document("imap.second.example.org")}}},
       documented("imap.second.example.org"),
       {first_url, second_url}},
      {"dns-answer-leads-to-google",
       {{google_dns_url, dns_answer(R"({"name":"example.org.","type":15,"TTL":300,"data":"20 aspmx.l.google.com."},
                       {"name":"example.org.","type":15,"TTL":300,"data":"10 mx.example.net."})")}},
       major_provider_settings(MajorProvider::Google),
       {first_url, second_url, isp_url, google_dns_url}},
      {"second-resolver-after-one-that-is-not-json",
       {{google_dns_url, {.content_type = "text/html", .body = "<html>blocked</html>"}},
        {cloudflare_dns_url,
         dns_answer(R"({"name":"example.org.","type":15,"data":"0 example-org.mail.protection.outlook.com."})")}},
       major_provider_settings(MajorProvider::Microsoft),
       {first_url, second_url, isp_url, google_dns_url, cloudflare_dns_url}},
      {"nothing-anywhere",
       {{google_dns_url, dns_answer(R"({"name":"example.org.","type":15,"data":"10 mx.example.net."})")},
        {cloudflare_dns_url, {.body = "{"}}},
       std::nullopt,
       {first_url, second_url, isp_url, google_dns_url, cloudflare_dns_url}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh server for each row keeps each row's request log separate.
    const auto server = require(HttpsTestServer::start(certificates.server(), row.replies));
    // Never set, so only the search's own outcome ends it.
    const std::atomic<bool> cancelled = false;
    EXPECT_EQ(search_network(address, cancelled, options_for(server->base_url())), row.expected);
    std::vector<std::string> asked;
    for (const auto& request : server->requests()) asked.push_back(request.target);
    EXPECT_THAT(asked, ElementsAreArray(row.asked));
  }
}

// With no replies at all, every source is asked in turn; each request must name the program, and
// the two resolver requests must also ask for DNS JSON.
TEST_F(NetworkSearchTest, AsksResolversForJsonAsOrvoMail) {
  const auto server = require(HttpsTestServer::start(certificates.server(), {}));
  const std::atomic<bool> cancelled = false;
  EXPECT_EQ(search_network(address, cancelled, options_for(server->base_url())), std::nullopt);
  for (const auto& request : server->requests()) {
    SCOPED_TRACE(request.target);
    EXPECT_THAT(request.headers, Contains("user-agent: Orvo Mail"));
    if (request.target == google_dns_url || request.target == cloudflare_dns_url) {
      EXPECT_THAT(request.headers, Contains("accept: application/dns-json"));
    }
  }
}

// gmail.com is answered from the provider table without any resolver being asked. The four hostile
// addresses are a path and query in the domain, two '@', an empty domain and no '@'; each must
// give nothing.
TEST_F(NetworkSearchTest, KnownProvidersNeedNoDnsAndBadDomainsNoNetwork) {
  const auto server = require(HttpsTestServer::start(certificates.server(), {}));
  const std::atomic<bool> cancelled = false;
  EXPECT_EQ(search_network("mira@gmail.com", cancelled, options_for(server->base_url())), lookup_provider("gmail.com"));
  const auto asked_for_gmail = server->requests();
  EXPECT_TRUE(std::ranges::none_of(asked_for_gmail, [](const auto& request) {
    return request.target.starts_with("/resolve") || request.target.starts_with("/dns-query");
  }));

  for (const char* hostile : {"mira@example.org/x?y=", "mira@evil.example@example.org", "mira@", "no-at-sign"}) {
    SCOPED_TRACE(hostile);
    EXPECT_EQ(search_network(hostile, cancelled, options_for(server->base_url())), std::nullopt);
  }
  // The request count stays where gmail's search left it, so none of the hostile addresses caused
  // a request.
  EXPECT_EQ(server->requests().size(), asked_for_gmail.size());
}

// The per-request limit is far away: only the whole-search limit can end this.
TEST_F(NetworkSearchTest, SilentServerEndsAtTheWholeSearchLimit) {
  const auto silent = require(orvo::test_servers::start_silent_server());
  SearchOptions options = options_for("https://127.0.0.1:" + std::to_string(silent.port));
  // each_request is an hour away, so only whole_search can end the search.
  options.limits = {.whole_search = 300ms, .each_request = 1h};
  const std::atomic<bool> cancelled = false;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(search_network(address, cancelled, options), std::nullopt);
  // A lower bound only: an earlier return would mean something other than the 300 ms limit ended
  // the search.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
}

bool thread_named(std::string_view name) {
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string line;
    if (std::getline(comm, line) && line == name) return true;
  }
  return false;
}

// Every limit is far away: only cancelling can end the search.
TEST_F(NetworkSearchTest, DiscoveryRunsOnItsOwnThreadAndEndsWhenCancelled) {
  const auto silent = require(orvo::test_servers::start_silent_server());
  SearchOptions options = options_for("https://127.0.0.1:" + std::to_string(silent.port));
  options.limits = {.whole_search = 1h, .each_request = 1h};
  std::promise<void> answered;
  auto discovery = require(ProviderDiscovery::start(address, options, [&] { answered.set_value(); }));
  while (!thread_named("mail-provider-d")) std::this_thread::sleep_for(10ms);
  // The silent server keeps the search waiting, so there is no answer yet.
  EXPECT_TRUE(std::holds_alternative<orvo::thread::Pending>(discovery.poll()));

  // Cancelling is the only thing that can end this search. The callback fires once, and after it
  // poll must hold a DiscoveryAnswer that is empty.
  discovery.cancel();
  answered.get_future().wait();
  const auto polled = discovery.poll();
  ASSERT_TRUE(std::holds_alternative<DiscoveryAnswer>(polled));
  EXPECT_EQ(std::get<DiscoveryAnswer>(polled), std::nullopt);
  discovery.wait();
}

// The callback's firing is the signal that poll now holds the answer; the first autoconfig URL
// supplies it.
TEST_F(NetworkSearchTest, DiscoveryAnswersWithWhatTheSearchFound) {
  const auto server =
      require(HttpsTestServer::start(certificates.server(), {{first_url, {.body = document("imap.example.org")}}}));
  std::promise<void> answered;
  auto discovery =
      require(ProviderDiscovery::start(address, options_for(server->base_url()), [&] { answered.set_value(); }));
  answered.get_future().wait();
  const auto polled = discovery.poll();
  ASSERT_TRUE(std::holds_alternative<DiscoveryAnswer>(polled));
  EXPECT_EQ(std::get<DiscoveryAnswer>(polled), documented("imap.example.org"));
  discovery.wait();
}

}  // namespace
}  // namespace mail::autoconfig
