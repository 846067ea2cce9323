/*
 * Runs the network part of server discovery for an address. search_network checks the domain,
 * builds one HTTP client limited per request and one stop test that combines cancellation with a
 * whole-search deadline. It then hands both to NetworkSearch, which tries the sources in turn and
 * returns the first settings found. Every request goes through fetch, which checks the stop test
 * first and reduces every failure to no body.
 */
#include "autoconfig/network_search.h"

#include "autoconfig/autoconfig_document.h"
#include "autoconfig/email_domain.h"
#include "autoconfig/mx_patterns.h"
#include "autoconfig/mx_records.h"
#include "autoconfig/provider_table.h"
#include "platform/net/http_client.h"
#include "platform/net/server_name.h"

namespace mail::autoconfig {
namespace {

using Clock = std::chrono::steady_clock;

// Autoconfiguration documents and DNS answers are a few kilobytes.
constexpr std::size_t max_answer_size = 256 * 1024;

// Holds references to the client and endpoints owned by search_network's frame, so it must not
// outlive that call.
class NetworkSearch {
 public:
  NetworkSearch(const orvo::net::HttpClient& client, const SearchEndpoints& endpoints, orvo::net::StopRequested stop)
      : client_(client), endpoints_(endpoints), stop_(std::move(stop)) {}

  // The provider table is consulted only after every autoconfiguration document fails, and the MX
  // records only after the table has no row for the domain.
  std::optional<DiscoveredSettings> run(std::string_view address, std::string_view domain) const {
    if (auto documented = from_autoconfig_documents(address, domain)) return documented;
    if (auto known = lookup_provider(domain)) return known;
    return from_mx_records(domain);
  }

 private:
  std::optional<DiscoveredSettings> from_autoconfig_documents(std::string_view address, std::string_view domain) const {
    // A body that fails to parse, for example one lacking a hosts element, moves on to the next
    // URL just as a failed fetch does.
    for (const auto& url : autoconfig_urls(address, domain, endpoints_)) {
      const auto body = fetch(url, {});
      if (!body) continue;
      if (auto settings = parse_autoconfig_document(*body)) return settings;
    }
    return std::nullopt;
  }

  std::optional<DiscoveredSettings> from_mx_records(std::string_view domain) const {
    // A resolver that answers but names no known provider still lets the next resolver be asked.
    // Within an answer, the most preferred recognised record decides.
    for (const auto& resolver : endpoints_.dns_resolvers) {
      const auto body = fetch(mx_query_url(resolver, domain), {{"accept", "application/dns-json"}});
      if (!body) continue;
      for (const auto& record : parse_mx_answer(*body)) {
        if (const auto provider = provider_of_mx_host(record.host)) return major_provider_settings(*provider);
      }
    }
    return std::nullopt;
  }

  // The body of a successful answer; none on any error or other status.
  std::optional<std::string> fetch(const std::string& url, const orvo::net::HttpHeaders& headers) const {
    // Checked before each request, so once cancelled or past the deadline the remaining sources
    // cost no network traffic.
    if (stop_()) return std::nullopt;
    auto response = client_.get(url, headers, stop_);
    // Redirects and other non-2xx statuses, such as a 404 for a missing document, count as no
    // document.
    if (!response || response->status < 200 || response->status > 299) return std::nullopt;
    return std::move(response->body);
  }

  const orvo::net::HttpClient& client_;
  const SearchEndpoints& endpoints_;
  orvo::net::StopRequested stop_;
};

}  // namespace

std::optional<DiscoveredSettings> search_network(std::string_view address, const std::atomic<bool>& cancelled,
                                                 const SearchOptions& options) {
  const auto parts = split_address(address);
  // The domain is checked before it can reach any URL built from it.
  if (!parts || !orvo::net::check_server_name(parts->domain)) return std::nullopt;
  const auto deadline = Clock::now() + options.limits.whole_search;
  // The stop test captures `cancelled` by reference, which holds because this call blocks until
  // the search ends.
  auto stop = [&cancelled, deadline] { return cancelled.load() || Clock::now() >= deadline; };
  const auto client = orvo::net::HttpClient::create({.user_agent = "Orvo Mail",
                                                     .timeout = options.limits.each_request,
                                                     .max_body_size = max_answer_size,
                                                     .extra_trust_anchor = options.extra_trust_anchor});
  // A client that cannot be created ends the search with none, just as a failed source would.
  if (!client) return std::nullopt;
  auto found = NetworkSearch(*client, options.endpoints, stop).run(address, parts->domain);
  // Once cancelled or out of time the search has no result, not even the provider
  // table's, which needs no network.
  if (stop()) return std::nullopt;
  return found;
}

}  // namespace mail::autoconfig
