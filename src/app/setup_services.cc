#include "app/setup_services.h"

#include "platform/ui/ui_waker.h"
#include "setup/adopted_task.h"
#include "setup/network_discovery.h"
#include "validate/pending_verification.h"

namespace mail::app {
namespace {

// The settings proven against the real servers, on a thread of their own.
std::expected<std::unique_ptr<setup::PendingCheck>, std::string> verify_on_servers(engine::StoredConfig config) {
  auto started = validate::start_verification(std::move(config), {}, orvo::ui::wake_ui);
  if (!started) return std::unexpected(started.error());
  return setup::adopt<setup::VerificationResult>(std::move(*started));
}

}  // namespace

setup::SetupServices live_setup_services() {
  return {.verify = verify_on_servers, .discover = setup::network_discovery(orvo::ui::wake_ui)};
}

}  // namespace mail::app
