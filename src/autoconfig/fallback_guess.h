#pragma once

#include <string_view>

#include "engine/account_config.h"

namespace mail::autoconfig {

// What to try when nothing better is known about the domain of `address`: the usual
// "imap." and "smtp." hosts under it, on the implicit-TLS ports, with password sign-in
// left as it is. Also fills an empty user name with the address and an empty display
// name with the part before "@". An address without "@" changes nothing.
void apply_fallback_guess(engine::StoredConfig& config, std::string_view address);

}  // namespace mail::autoconfig
