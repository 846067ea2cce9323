#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "autoconfig/discovered_settings.h"

namespace mail::autoconfig {

// The large providers that can also be recognised by the hosts of a domain's MX
// records, not only by the domain itself.
enum class MajorProvider : std::uint8_t { Google = 0, Microsoft = 1, Yahoo = 2, Fastmail = 3, ICloud = 4 };

// The settings of a well-known provider chosen by `domain` (compared in ASCII lower
// case): by its first label for most, by the whole domain where a first label alone
// would also name unrelated domains. Needs no network.
std::optional<DiscoveredSettings> lookup_provider(std::string_view domain);

DiscoveredSettings major_provider_settings(MajorProvider provider);

}  // namespace mail::autoconfig
