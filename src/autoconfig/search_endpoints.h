#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mail::autoconfig {

// Where the network search asks, in the order it asks. The public services are the
// defaults; a test points every one of them at a server of its own.
struct SearchEndpoints {
  // The domain follows each of the two prefixes, then the document's path.
  std::string autoconfig_prefix = "https://autoconfig.";
  std::string well_known_prefix = "https://";
  std::string isp_database = "https://autoconfig.thunderbird.net";
  // DNS-over-HTTPS services that answer in JSON.
  std::vector<std::string> dns_resolvers = {"https://dns.google/resolve", "https://cloudflare-dns.com/dns-query"};
};

// The autoconfiguration documents for `address` at `domain`, most specific first:
// the domain's autoconfig host, its well-known path, then the ISP database.
std::vector<std::string> autoconfig_urls(std::string_view address, std::string_view domain,
                                         const SearchEndpoints& endpoints);

// The query for the MX records of `domain` at one DNS-over-HTTPS resolver.
std::string mx_query_url(std::string_view resolver, std::string_view domain);

}  // namespace mail::autoconfig
