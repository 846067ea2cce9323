#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>

namespace mail::validate {

// How a verification reaches the world. The defaults are the real ones; tests point
// them at servers of their own.
struct VerificationOptions {
  // How long each of the two checks may take before the verification gives up.
  std::chrono::milliseconds limit = std::chrono::seconds(30);
  // A CA trusted besides the system's roots: how a test trusts its local servers.
  std::optional<std::filesystem::path> extra_trust_anchor;
  // The secret vault's folder, where an OAuth account's token is read; none for the
  // configuration root.
  std::optional<std::filesystem::path> vault_folder;
  // Where the SMTP check connects instead of the port the settings name, for a test
  // whose servers cannot take ports 465 and 587. The connection is still secured as
  // the named port calls for.
  std::map<std::uint16_t, std::uint16_t> smtp_port_redirects;
};

}  // namespace mail::validate
