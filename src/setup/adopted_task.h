#pragma once

#include <memory>
#include <utility>

#include "setup/pending_task.h"

namespace mail::setup {

// Any running work with `poll()` and `cancel()` of the task's kind, as a task the
// sheet can hold; dropping it drops the work.
template <class T, class Work>
class AdoptedTask final : public PendingTask<T> {
 public:
  explicit AdoptedTask(Work work) : work_(std::move(work)) {}

  orvo::thread::Polled<T> poll() override { return work_.poll(); }
  void cancel() override { work_.cancel(); }

 private:
  Work work_;
};

template <class T, class Work>
std::unique_ptr<PendingTask<T>> adopt(Work work) {
  return std::make_unique<AdoptedTask<T, Work>>(std::move(work));
}

}  // namespace mail::setup
