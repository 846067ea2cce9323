#pragma once

#include <functional>

#include "setup/pending_task.h"

namespace mail::setup {

// Starts provider discovery over the network on its own thread;
// `on_answer` runs on that thread once it answers or gives up.
DiscoveryStarter network_discovery(std::function<void()> on_answer);

}  // namespace mail::setup
