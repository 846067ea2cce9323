#pragma once

#include "setup/pending_task.h"

namespace mail::setup {

// For a window that must not reach the network (a start scene, a test): discovery
// finds nothing at once, so the fallback guess applies, and every verification fails.
SetupServices offline_setup_services();

}  // namespace mail::setup
