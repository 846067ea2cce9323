#include "validate/bounded_check.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

namespace mail::validate {
namespace {

struct Race {
  std::mutex mutex;
  std::condition_variable_any decided;
  std::optional<CheckOutcome> outcome;
};

CheckOutcome outcome_of(const Check& check, const std::stop_token& stop) {
  try {
    return check(stop);
  } catch (const std::exception& error) {
    return std::unexpected(error.what());
  }
}

}  // namespace

CheckOutcome run_bounded(std::chrono::milliseconds limit, const std::stop_token& cancel, const Check& check) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  Race race;
  // Declared before the lock below, so that it is joined after the lock is let go:
  // its destructor asks a check still running to stop and waits for it.
  std::jthread runner([&race, &check](const std::stop_token& stop) {
    CheckOutcome outcome = outcome_of(check, stop);
    {
      const std::lock_guard lock(race.mutex);
      race.outcome = std::move(outcome);
    }
    race.decided.notify_all();
  });
  std::unique_lock lock(race.mutex);
  if (race.decided.wait_until(lock, cancel, deadline, [&race] { return race.outcome.has_value(); })) {
    return std::move(*race.outcome);
  }
  if (cancel.stop_requested()) return std::unexpected("Account verification cancelled");
  return std::unexpected("Account verification timed out");
}

}  // namespace mail::validate
