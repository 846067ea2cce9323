/*
 * Builds the request URLs for the network search. These are three autoconfiguration document
 * addresses for the domain, and one DNS-over-HTTPS MX query per resolver.
 */
#include "autoconfig/search_endpoints.h"

#include "platform/uri/percent_encode.h"

namespace mail::autoconfig {

std::vector<std::string> autoconfig_urls(std::string_view address, std::string_view domain,
                                         const SearchEndpoints& endpoints) {
  const std::string host(domain);
  const std::string query = "?emailaddress=" + orvo::uri::percent_encode(address);
  return {endpoints.autoconfig_prefix + host + "/mail/config-v1.1.xml" + query,
          endpoints.well_known_prefix + host + "/.well-known/autoconfig/mail/config-v1.1.xml" + query,
          endpoints.isp_database + "/v1.1/" + host};
}

std::string mx_query_url(std::string_view resolver, std::string_view domain) {
  // The domain is appended as is; the resolver is expected to answer in JSON.
  return std::string(resolver) + "?name=" + std::string(domain) + "&type=MX";
}

}  // namespace mail::autoconfig
