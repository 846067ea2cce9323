#pragma once

#include "autoconfig/discovered_settings.h"
#include "engine/account_config.h"

namespace mail::autoconfig {

// Takes the discovered servers, ports and TLS switches. OAuth sign-in is switched on
// when the provider expects it and never switched off, and the provider's display
// name only fills a display name that is blank.
void apply_discovered_settings(engine::StoredConfig& config, const DiscoveredSettings& settings);

}  // namespace mail::autoconfig
