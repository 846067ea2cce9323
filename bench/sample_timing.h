#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace orvo::bench {

// The sample at `fraction` (0.5 the median, 0.95 the 95th percentile) of `sorted`.
inline double percentile(const std::vector<double>& sorted, double fraction) {
  const auto index = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size()))) - 1;
  return sorted[std::min(index, sorted.size() - 1)];
}

// Times every run of `step` on its own and reports the median and the 95th percentile in
// milliseconds, which say more about a frame or a keystroke than a mean does.
template <class Step>
void time_each(benchmark::State& state, Step step) {
  std::vector<double> samples;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    step();
    samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::ranges::sort(samples);
  state.counters["median_ms"] = percentile(samples, 0.5);
  state.counters["p95_ms"] = percentile(samples, 0.95);
}

}  // namespace orvo::bench
