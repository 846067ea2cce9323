/*
 * Checks run_bounded. It runs a check with a stop token and returns whichever comes first: the
 * check's outcome, a timeout or a cancellation. Before it returns, the check must have been told
 * to stop and have finished.
 */
#include "validate/bounded_check.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace mail::validate {
namespace {

using namespace std::chrono_literals;

// A check whose server never answers: it ends only when told to stop.
struct HangingCheck {
  CheckOutcome operator()(const std::stop_token& stop) const {
    std::mutex mutex;
    std::condition_variable_any never;
    std::unique_lock lock(mutex);
    // The predicate is never true, so only a stop request ends the wait.
    never.wait(lock, stop, [] { return false; });
    *stopped = true;
    return std::unexpected("the connection was closed");
  }
  // Points at a flag owned by the test, which outlives the check.
  std::atomic<bool>* stopped;
};

TEST(RunBounded, TheCheckThatAnswersFirstDecides) {
  const std::stop_source never_cancelled;
  EXPECT_EQ(run_bounded(30s, never_cancelled.get_token(), [](const std::stop_token&) { return CheckOutcome{}; }),
            CheckOutcome{});
  EXPECT_EQ(run_bounded(30s, never_cancelled.get_token(),
                        [](const std::stop_token&) -> CheckOutcome { return std::unexpected("no IMAP host"); }),
            std::unexpected("no IMAP host"));
}

TEST(RunBounded, TheLimitEndsACheckThatHangs) {
  std::atomic<bool> stopped = false;
  const std::stop_source never_cancelled;
  // 50ms is the limit, and it is what ends this check.
  EXPECT_EQ(run_bounded(50ms, never_cancelled.get_token(), HangingCheck{&stopped}),
            std::unexpected("Account verification timed out"));
  // The flag is set only after the wait ends, so true here shows run_bounded waited for the check
  // to finish.
  EXPECT_TRUE(stopped) << "the check must be told to stop, and be over on return";
}

TEST(RunBounded, CancellingEndsACheckThatHangs) {
  std::atomic<bool> stopped = false;
  std::stop_source cancel;
  // Cancels from another thread, possibly before run_bounded starts; the jthread is joined when
  // the test ends.
  std::jthread user([&cancel] { cancel.request_stop(); });
  EXPECT_EQ(run_bounded(30s, cancel.get_token(), HangingCheck{&stopped}),
            std::unexpected("Account verification cancelled"));
  EXPECT_TRUE(stopped);
}

}  // namespace
}  // namespace mail::validate
