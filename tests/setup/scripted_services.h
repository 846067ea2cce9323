#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "setup/pending_task.h"

namespace mail::setup {

// Discovery and verification that answer when the test says so, without threads.
class ScriptedServices {
 public:
  template <class T>
  struct Started {
    orvo::thread::ResultWriter<T> writer;
    std::shared_ptr<bool> cancelled;
  };

  SetupServices services();

  // The last task of each kind, until the test answers it or lets it end silently.
  std::optional<Started<VerificationResult>> verification;
  std::optional<Started<DiscoveryResult>> discovery;
  std::vector<engine::StoredConfig> verified;
  std::vector<std::string> looked_up;
  // Set: starting a task fails with this reason.
  std::optional<std::string> refusal;

  void answer_verification(VerificationResult result) { std::move(take(verification).writer).set(std::move(result)); }
  void answer_discovery(DiscoveryResult result) { std::move(take(discovery).writer).set(std::move(result)); }
  // The thread ends without answering.
  void drop_verification() { take(verification); }
  void drop_discovery() { take(discovery); }

 private:
  template <class T>
  static Started<T> take(std::optional<Started<T>>& started) {
    Started<T> taken = std::move(*started);
    started.reset();
    return taken;
  }
  template <class T>
  std::expected<std::unique_ptr<PendingTask<T>>, std::string> start(std::optional<Started<T>>& slot);
};

}  // namespace mail::setup
