#include "setup/network_discovery.h"

#include "autoconfig/provider_discovery.h"

namespace mail::setup {
namespace {

class NetworkDiscovery final : public PendingDiscovery {
 public:
  explicit NetworkDiscovery(autoconfig::ProviderDiscovery discovery) : discovery_(std::move(discovery)) {}

  orvo::thread::Polled<DiscoveryResult> poll() override { return discovery_.poll(); }
  void cancel() override { discovery_.cancel(); }

 private:
  autoconfig::ProviderDiscovery discovery_;
};

}  // namespace

DiscoveryStarter network_discovery(std::function<void()> on_answer) {
  return [on_answer = std::move(on_answer)](
             std::string address) -> std::expected<std::unique_ptr<PendingDiscovery>, std::string> {
    auto started = autoconfig::ProviderDiscovery::start(std::move(address), {}, on_answer);
    if (!started) return std::unexpected(started.error());
    return std::make_unique<NetworkDiscovery>(std::move(*started));
  };
}

}  // namespace mail::setup
