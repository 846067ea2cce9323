#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace mail::autoconfig {

// An account's servers as a discovery rule or source found them.
struct DiscoveredSettings {
  std::string imap_host;
  std::string smtp_host;
  // The provider's own name for itself; only autoconfiguration documents give one.
  std::optional<std::string> display_name;
  std::uint16_t imap_port = 0;
  std::uint16_t smtp_port = 0;
  bool imap_tls = true;
  bool smtp_tls = true;
  // The provider expects OAuth sign-in.
  bool oauth = false;

  friend bool operator==(const DiscoveredSettings&, const DiscoveredSettings&) = default;
};

}  // namespace mail::autoconfig
