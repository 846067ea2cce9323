#pragma once

#include "setup/pending_task.h"

namespace mail::app {

// What the setup sheet of a normal start uses: provider discovery over the network,
// and the verification of an account's settings.
setup::SetupServices live_setup_services();

}  // namespace mail::app
