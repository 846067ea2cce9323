/*
 * Checks the discovery URLs. There are three autoconfig URLs in a fixed order: the autoconfig
 * subdomain, the well-known path on the domain, then the Thunderbird-hosted database. There are
 * also MX query URLs for each default DNS-over-HTTPS resolver.
 */
#include "autoconfig/search_endpoints.h"

#include <gtest/gtest.h>

namespace mail::autoconfig {
namespace {

TEST(SearchEndpoints, BuildsThePublicUrlsInTheOrderTheyAreAsked) {
  // Default-constructed endpoints hold the public hosts, with Google's resolver at index 0 and
  // Cloudflare's at index 1.
  const SearchEndpoints endpoints;
  EXPECT_EQ(autoconfig_urls("mira@example.org", "example.org", endpoints),
            (std::vector<std::string>{
                "https://autoconfig.example.org/mail/config-v1.1.xml?emailaddress=mira%40example.org",
                "https://example.org/.well-known/autoconfig/mail/config-v1.1.xml?emailaddress=mira%40example.org",
                "https://autoconfig.thunderbird.net/v1.1/example.org"}));
  EXPECT_EQ(mx_query_url(endpoints.dns_resolvers.at(0), "example.org"),
            "https://dns.google/resolve?name=example.org&type=MX");
  EXPECT_EQ(mx_query_url(endpoints.dns_resolvers.at(1), "example.org"),
            "https://cloudflare-dns.com/dns-query?name=example.org&type=MX");
}

// Characters that mean something in a query reach the server as themselves.
TEST(SearchEndpoints, EncodesTheWholeAddressInTheQuery) {
  // Percent-encoding turns + into %2B, & into %26, = into %3D, # into %23, a space into %20 and @
  // into %40. Only the first URL is checked.
  const auto urls = autoconfig_urls("a+b&c=d#e f@example.org", "example.org", SearchEndpoints{});
  EXPECT_TRUE(urls.at(0).ends_with("?emailaddress=a%2Bb%26c%3Dd%23e%20f%40example.org")) << urls.at(0);
}

}  // namespace
}  // namespace mail::autoconfig
