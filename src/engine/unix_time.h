#pragma once

#include <chrono>
#include <cstdint>

namespace mail::engine {

// Whole seconds since 1970-01-01 UTC, 0 for a clock set before then.
std::uint64_t unix_seconds(std::chrono::system_clock::time_point time);

}  // namespace mail::engine
