#pragma once

#include <pthread.h>

#include <expected>
#include <functional>
#include <stop_token>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

namespace orvo::thread {

// A named thread for one long task that its owner may stop waiting for. Dropping it
// asks the task to stop and leaves the thread to finish on its own, so the task must
// own, or share, everything it touches. wait() joins it, for a caller that must not
// leave it running.
class BackgroundThread {
 public:
  using Task = std::move_only_function<void(const std::stop_token& stop)>;

  // Starts `task` on a thread named `name`, cut to the 15 bytes the system keeps. The
  // error is the system's reason the thread could not start.
  static std::expected<BackgroundThread, std::string> start(std::string_view name, Task task) {
    std::stop_source stop;
    try {
      std::thread thread(
          [name = std::string(name.substr(0, 15)), task = std::move(task), token = stop.get_token()]() mutable {
            ::pthread_setname_np(::pthread_self(), name.c_str());
            task(token);
          });
      return BackgroundThread(std::move(stop), std::move(thread));
    } catch (const std::system_error& error) {
      return std::unexpected(std::string(error.what()));
    }
  }

  void request_stop() { stop_.request_stop(); }

  void wait() {
    if (thread_.joinable()) thread_.join();
  }

  BackgroundThread(BackgroundThread&& other) noexcept = default;
  BackgroundThread& operator=(BackgroundThread&& other) noexcept {
    if (this != &other) {
      let_go();
      stop_ = std::move(other.stop_);
      thread_ = std::move(other.thread_);
    }
    return *this;
  }
  BackgroundThread(const BackgroundThread&) = delete;
  BackgroundThread& operator=(const BackgroundThread&) = delete;
  ~BackgroundThread() { let_go(); }

 private:
  BackgroundThread(std::stop_source stop, std::thread thread) : stop_(std::move(stop)), thread_(std::move(thread)) {}

  void let_go() {
    if (!thread_.joinable()) return;
    stop_.request_stop();
    thread_.detach();
  }

  std::stop_source stop_;
  std::thread thread_;
};

}  // namespace orvo::thread
