#include "autoconfig/search_endpoints.h"

#include "platform/text/ascii.h"

namespace mail::autoconfig {
namespace {

// Every byte but letters, digits and "-._~" as %XX, so that an address holding "+",
// "&" or "#" reaches the server as itself instead of changing the query around it.
std::string query_value(std::string_view text) {
  constexpr std::string_view hex = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : text) {
    if (orvo::text::is_ascii_alphanumeric(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      encoded += c;
      continue;
    }
    const auto byte = static_cast<unsigned char>(c);
    encoded += '%';
    encoded += hex[byte >> 4];
    encoded += hex[byte & 0x0f];
  }
  return encoded;
}

}  // namespace

std::vector<std::string> autoconfig_urls(std::string_view address, std::string_view domain,
                                         const SearchEndpoints& endpoints) {
  const std::string host(domain);
  const std::string query = "?emailaddress=" + query_value(address);
  return {endpoints.autoconfig_prefix + host + "/mail/config-v1.1.xml" + query,
          endpoints.well_known_prefix + host + "/.well-known/autoconfig/mail/config-v1.1.xml" + query,
          endpoints.isp_database + "/v1.1/" + host};
}

std::string mx_query_url(std::string_view resolver, std::string_view domain) {
  return std::string(resolver) + "?name=" + std::string(domain) + "&type=MX";
}

}  // namespace mail::autoconfig
