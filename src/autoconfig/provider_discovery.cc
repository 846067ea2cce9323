/*
 * Runs search_network on a thread of its own and hands its single answer back through a one-result
 * slot. start creates a shared cancel flag and a writer/slot pair, and moves the address, options,
 * flag and writer into the thread. The caller keeps the slot to poll. Dropping or reassigning the
 * object cancels and detaches the thread, which keeps working only on what it owns.
 */
#include "autoconfig/provider_discovery.h"

#include <pthread.h>

#include <exception>
#include <system_error>

namespace mail::autoconfig {
namespace {

// The system keeps 15 bytes of a thread's name.
constexpr char thread_name[] = "mail-provider-discovery";
constexpr std::size_t thread_name_limit = 15;

// Consumes the writer by setting it once; if setting throws, the writer is dropped unset instead.
void run_search(const std::string& address, const SearchOptions& options, const std::atomic<bool>& cancelled,
                orvo::thread::ResultWriter<DiscoveryAnswer> writer) {
  ::pthread_setname_np(::pthread_self(), std::string(thread_name, thread_name_limit).c_str());
  try {
    std::move(writer).set(search_network(address, cancelled, options));
  } catch (const std::exception&) {
    // Only memory running out can throw here; the dropped writer tells the reader
    // that no answer will come.
  }
}

}  // namespace

std::expected<ProviderDiscovery, std::string> ProviderDiscovery::start(std::string address, SearchOptions options,
                                                                       std::function<void()> on_answer) {
  // Shared so that the detached thread keeps the flag alive after this object is gone.
  auto cancelled = std::make_shared<std::atomic<bool>>(false);
  auto [writer, slot] = orvo::thread::make_one_result_slot<DiscoveryAnswer>(std::move(on_answer));
  try {
    std::thread thread(
        [address = std::move(address), options = std::move(options), cancelled, writer = std::move(writer)]() mutable {
          run_search(address, options, *cancelled, std::move(writer));
        });
    return ProviderDiscovery(std::move(cancelled), std::move(slot), std::move(thread));
  } catch (const std::system_error& error) {
    return std::unexpected(std::string(error.what()));
  }
}

void ProviderDiscovery::wait() {
  // Does nothing after an earlier wait or once the thread was detached.
  if (thread_.joinable()) thread_.join();
}

ProviderDiscovery& ProviderDiscovery::operator=(ProviderDiscovery&& other) noexcept {
  if (this != &other) {
    // The old search must be cancelled and detached first, because assigning over a joinable
    // std::thread calls std::terminate.
    abandon();
    cancelled_ = std::move(other.cancelled_);
    slot_ = std::move(other.slot_);
    thread_ = std::move(other.thread_);
  }
  return *this;
}

void ProviderDiscovery::abandon() {
  // A moved-from object has no joinable thread and a null flag, so this test also keeps the flag
  // from being dereferenced.
  if (!thread_.joinable()) return;
  cancelled_->store(true);
  thread_.detach();
}

}  // namespace mail::autoconfig
