/*
 * Checks unix_seconds: it drops partial seconds, so 90,999 ms gives 90, and times before the epoch
 * give 0 instead of a negative count.
 */
#include "engine/unix_time.h"

#include <gtest/gtest.h>

namespace mail::engine {
namespace {

TEST(UnixTime, CountsWholeSecondsFromTheEpochAndNeverBelowIt) {
  using std::chrono::system_clock;
  EXPECT_EQ(unix_seconds(system_clock::time_point(std::chrono::milliseconds(90'999))), 90u);
  EXPECT_EQ(unix_seconds(system_clock::time_point(std::chrono::seconds(-5))), 0u);
}

}  // namespace
}  // namespace mail::engine
