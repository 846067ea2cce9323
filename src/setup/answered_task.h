#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "setup/pending_task.h"

namespace mail::setup {

// A task whose answer is known before anyone polls it, for work that needs no thread.
template <class T>
class AnsweredTask final : public PendingTask<T> {
 public:
  explicit AnsweredTask(T answer) : answer_(std::move(answer)) {}

  orvo::thread::Polled<T> poll() override {
    if (!answer_) return orvo::thread::Abandoned{};
    orvo::thread::Polled<T> polled(std::in_place_index<1>, std::move(*answer_));
    answer_.reset();
    return polled;
  }
  void cancel() override {}

 private:
  std::optional<T> answer_;
};

template <class T>
std::unique_ptr<PendingTask<T>> answered(T answer) {
  return std::make_unique<AnsweredTask<T>>(std::move(answer));
}

}  // namespace mail::setup
