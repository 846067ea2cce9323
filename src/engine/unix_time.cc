/*
 * Converts a clock time to whole Unix seconds, and clamps earlier times to 0.
 */
#include "engine/unix_time.h"

namespace mail::engine {

std::uint64_t unix_seconds(std::chrono::system_clock::time_point time) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
  return seconds < 0 ? 0 : static_cast<std::uint64_t>(seconds);
}

}  // namespace mail::engine
