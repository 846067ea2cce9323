#pragma once

#include <optional>
#include <string_view>

#include "autoconfig/discovered_settings.h"
#include "engine/account_config.h"
#include "setup/setup_form.h"

namespace mail::setup {

// Brings what a discovery for `address` found into the form, or the fallback guess
// when it found nothing. `at_start` is what the form read when the discovery began:
// a server whose host, port or switch the user has touched since keeps what the user
// gave it, and so does a sign-in choice the user changed.
void merge_discovery(SetupForm& form, const engine::StoredConfig& at_start,
                     const std::optional<autoconfig::DiscoveredSettings>& found, std::string_view address);

}  // namespace mail::setup
