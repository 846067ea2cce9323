#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>

#include "autoconfig/discovered_settings.h"
#include "autoconfig/search_endpoints.h"

namespace mail::autoconfig {

struct SearchLimits {
  std::chrono::milliseconds whole_search = std::chrono::seconds(30);
  std::chrono::milliseconds each_request = std::chrono::seconds(8);
};

struct SearchOptions {
  SearchEndpoints endpoints;
  SearchLimits limits;
  // A CA trusted besides the system's roots: how a test trusts its local servers.
  std::optional<std::filesystem::path> extra_trust_anchor;
};

// Asks the network for the servers of `address`: the domain's autoconfiguration
// documents and the ISP database, then the provider table, then the domain's MX
// records through each DNS-over-HTTPS resolver. Every failure moves on to the next
// source, so the answer is settings or none, never an error. Blocks the calling
// thread until an answer, the whole-search limit, or `cancelled` (looked at every
// 50 ms) turning true, which both end in none. A domain that cannot be a host name
// is never put into a URL and gives none.
std::optional<DiscoveredSettings> search_network(std::string_view address, const std::atomic<bool>& cancelled,
                                                 const SearchOptions& options = {});

}  // namespace mail::autoconfig
