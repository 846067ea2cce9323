#pragma once

#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/net/runtime.h"
#include "platform/net/tls_config.h"

namespace mail::validate {

// What one check talks to its server with, made afresh for it and dropped after:
// nothing outlives a verification.
struct CheckTools {
  std::unique_ptr<orvo::net::Runtime> runtime;
  orvo::net::TlsConfig tls;

  // A runtime of one thread, and the system's roots with `extra_trust_anchor` besides.
  static std::expected<CheckTools, std::string> create(const std::optional<std::filesystem::path>& extra_trust_anchor);
};

}  // namespace mail::validate
