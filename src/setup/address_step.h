#pragma once

#include <cstdint>
#include <string>

#include "setup/setup_form.h"

namespace mail::setup {

enum class AddressOutcome : std::uint8_t {
  NoAddress,      // the address has no "@"
  HostsTyped,     // both hosts hold text: nothing may replace them
  KnownProvider,  // the provider table filled what was empty
  UnknownDomain,  // only a search of the network can say more
};

// The address as the form's e-mail field holds it, trimmed.
std::string typed_address(const SetupForm& form);

// What the address alone tells about the account, without the network: its OAuth
// provider, and for a domain of the provider table the servers, user name and
// display name wherever the user left them empty. What the user typed stays.
AddressOutcome fill_from_address(SetupForm& form);

}  // namespace mail::setup
