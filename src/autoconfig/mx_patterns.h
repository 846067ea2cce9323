#pragma once

#include <optional>
#include <string_view>

#include "autoconfig/provider_table.h"

namespace mail::autoconfig {

// The major provider whose mail servers an MX host names: a plain suffix test on the
// host in ASCII lower case without its trailing dots, so that it needs no dot before
// the suffix. Providers are tested in a fixed order, the first hit winning.
std::optional<MajorProvider> provider_of_mx_host(std::string_view host);

}  // namespace mail::autoconfig
