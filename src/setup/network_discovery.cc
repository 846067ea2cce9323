/*
 * Wraps network provider discovery as a DiscoveryStarter. Each call starts one discovery for the
 * address and adopts the running work as a pending task, or passes on the error text if it could
 * not start.
 */
#include "setup/network_discovery.h"

#include "autoconfig/provider_discovery.h"
#include "setup/adopted_task.h"

namespace mail::setup {

DiscoveryStarter network_discovery(std::function<void()> on_answer) {
  return [on_answer = std::move(on_answer)](
             std::string address) -> std::expected<std::unique_ptr<PendingDiscovery>, std::string> {
    auto started = autoconfig::ProviderDiscovery::start(std::move(address), {}, on_answer);
    if (!started) return std::unexpected(started.error());
    return adopt<DiscoveryResult>(std::move(*started));
  };
}

}  // namespace mail::setup
