/*
 * Builds one check's network tools: a single-thread runtime, then a TLS configuration that
 * includes the extra anchor when one is given; the first failure's message is returned.
 */
#include "validate/check_tools.h"

namespace mail::validate {

std::expected<CheckTools, std::string> CheckTools::create(
    const std::optional<std::filesystem::path>& extra_trust_anchor) {
  auto runtime = orvo::net::Runtime::create(1);
  if (!runtime) return std::unexpected(runtime.error());
  auto tls = extra_trust_anchor ? orvo::net::TlsConfig::with_extra_trust_anchor(*extra_trust_anchor)
                                : orvo::net::TlsConfig::create();
  if (!tls) return std::unexpected(tls.error());
  return CheckTools{.runtime = std::move(*runtime), .tls = std::move(*tls)};
}

}  // namespace mail::validate
