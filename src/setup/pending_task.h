#pragma once

#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "autoconfig/discovered_settings.h"
#include "engine/account_config.h"
#include "platform/thread/one_result_slot.h"

namespace mail::setup {

// Work the setup sheet started on a thread of its own, which answers once. The sheet
// polls it on every update without waiting, and cancels it when it no longer wants
// the answer; dropping it must not wait for the thread either.
template <class T>
class PendingTask {
 public:
  virtual ~PendingTask() = default;
  // Abandoned: the thread ended without answering.
  virtual orvo::thread::Polled<T> poll() = 0;
  virtual void cancel() = 0;
};

// How a verification ended: verified, or failed with the message the user reads.
using VerificationResult = std::expected<void, std::string>;
// What a discovery found; none sends the sheet to the fallback guess.
using DiscoveryResult = std::optional<autoconfig::DiscoveredSettings>;

using PendingCheck = PendingTask<VerificationResult>;
using PendingDiscovery = PendingTask<DiscoveryResult>;

// Each starts one task, or says why its thread could not be started.
using VerificationStarter =
    std::function<std::expected<std::unique_ptr<PendingCheck>, std::string>(engine::StoredConfig config)>;
using DiscoveryStarter =
    std::function<std::expected<std::unique_ptr<PendingDiscovery>, std::string>(std::string address)>;

// How the sheet reaches beyond the window: verification against the servers and
// provider discovery.
struct SetupServices {
  VerificationStarter verify;
  DiscoveryStarter discover;
};

}  // namespace mail::setup
