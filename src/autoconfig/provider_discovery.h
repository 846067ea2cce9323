#pragma once

#include <atomic>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "autoconfig/discovered_settings.h"
#include "autoconfig/network_search.h"
#include "platform/thread/one_result_slot.h"

namespace mail::autoconfig {

// What the search found; none sends the caller to the fallback guess.
using DiscoveryAnswer = std::optional<DiscoveredSettings>;

// One network search on its own thread, "mail-provider-discovery", which answers once
// through a slot polled by the user-interface thread. Dropping it cancels the search
// and leaves the thread to end on its own; its answer is then never read. A slot found
// abandoned means the thread ended without answering.
class ProviderDiscovery {
 public:
  // `on_answer` runs on the discovery thread once it has answered or given up (to
  // wake the user-interface loop). The error is the system's reason the thread could
  // not start.
  static std::expected<ProviderDiscovery, std::string> start(std::string address, SearchOptions options = {},
                                                             std::function<void()> on_answer = {});

  orvo::thread::Polled<DiscoveryAnswer> poll() { return slot_.poll(); }

  // Ends the search within moments; it then answers that it found nothing.
  void cancel() { cancelled_->store(true); }

  // Waits for the thread to end, for a caller that must not leave it running.
  void wait();

  ProviderDiscovery(ProviderDiscovery&& other) noexcept = default;
  ProviderDiscovery& operator=(ProviderDiscovery&& other) noexcept;
  ~ProviderDiscovery() { abandon(); }

 private:
  ProviderDiscovery(std::shared_ptr<std::atomic<bool>> cancelled, orvo::thread::OneResultSlot<DiscoveryAnswer> slot,
                    std::thread thread)
      : cancelled_(std::move(cancelled)), slot_(std::move(slot)), thread_(std::move(thread)) {}
  void abandon();

  std::shared_ptr<std::atomic<bool>> cancelled_;
  orvo::thread::OneResultSlot<DiscoveryAnswer> slot_;
  std::thread thread_;
};

}  // namespace mail::autoconfig
