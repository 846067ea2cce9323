#include "app/setup_services.h"

#include "platform/ui/ui_waker.h"
#include "setup/answered_task.h"
#include "setup/network_discovery.h"

namespace mail::app {
namespace {

// Stands in for verification against the servers until that exists: it refuses every
// account, so that nothing unverified is ever saved. The starter of the real check
// takes its place here.
std::expected<std::unique_ptr<setup::PendingCheck>, std::string> refuse_unverified(engine::StoredConfig) {
  return setup::answered<setup::VerificationResult>(
      std::unexpected(std::string("Account verification isn\u2019t available in this build")));
}

}  // namespace

setup::SetupServices live_setup_services() {
  return {.verify = refuse_unverified, .discover = setup::network_discovery(orvo::ui::wake_ui)};
}

}  // namespace mail::app
