#pragma once

#include <cstddef>

#include "engine/account_config.h"
#include "setup/setup_mode.h"
#include "state/account_list.h"

namespace mail::setup {

// The list with the verified settings saved: an account is known by its address, so
// a new one joins the list (or takes the place of the account with that address),
// and an edited one keeps its place and flags under its new address, replacing any
// other entry of that address. An account without an address is known by a random
// id. The saved account becomes the active one.
state::AccountList with_saved_account(state::AccountList list, SetupMode mode, engine::StoredConfig config);

// The list without the entry at `index`; the same account stays active when it
// remains, else the last one does.
state::AccountList without_account(state::AccountList list, std::size_t index);

}  // namespace mail::setup
