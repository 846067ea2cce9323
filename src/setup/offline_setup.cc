/*
 * Builds setup services whose starters never fail but whose tasks answer on their first poll:
 * verification with a fixed error message, and discovery with nothing found.
 */
#include "setup/offline_setup.h"

#include "setup/answered_task.h"

namespace mail::setup {

SetupServices offline_setup_services() {
  return {
      .verify = [](engine::StoredConfig) -> std::expected<std::unique_ptr<PendingCheck>, std::string> {
        return answered<VerificationResult>(
            std::unexpected(std::string("Account verification needs the network, which this preview doesn\u2019t use")));
      },
      .discover = [](std::string) -> std::expected<std::unique_ptr<PendingDiscovery>, std::string> {
        return answered<DiscoveryResult>(std::nullopt);
      },
  };
}

}  // namespace mail::setup
