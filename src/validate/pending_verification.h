#pragma once

#include <expected>
#include <functional>
#include <string>

#include "engine/account_config.h"
#include "platform/thread/background_thread.h"
#include "platform/thread/one_result_slot.h"
#include "validate/verification_options.h"
#include "validate/verify_account.h"

namespace mail::validate {

// One verification on its own thread, "mail-account-validation", which answers once
// through a slot polled by the user-interface thread. The thread owns a copy of the
// settings and shares only the cancellation and the slot, so dropping this cancels the
// verification and leaves the thread to end on its own; its answer is then never read.
class PendingVerification {
 public:
  // The result the first time it is there; Pending while the checks run; Abandoned
  // once the thread has ended without one, or after the result was taken.
  orvo::thread::Polled<VerificationResult> poll() { return slot_.poll(); }

  // Ends the check under way within moments; the result then says it was cancelled.
  void cancel() { thread_.request_stop(); }

  // Waits for the thread to end, for a caller that must not leave it running.
  void wait() { thread_.wait(); }

 private:
  friend std::expected<PendingVerification, std::string> start_verification(engine::StoredConfig config,
                                                                            VerificationOptions options,
                                                                            std::function<void()> on_answer);

  PendingVerification(orvo::thread::OneResultSlot<VerificationResult> slot, orvo::thread::BackgroundThread thread)
      : slot_(std::move(slot)), thread_(std::move(thread)) {}

  orvo::thread::OneResultSlot<VerificationResult> slot_;
  orvo::thread::BackgroundThread thread_;
};

// Starts verifying `config` (see verify_account). `on_answer` runs on the verification
// thread once it has answered or given up, to wake the user-interface loop. The error
// is the system's reason the thread could not start.
std::expected<PendingVerification, std::string> start_verification(engine::StoredConfig config,
                                                                   VerificationOptions options = {},
                                                                   std::function<void()> on_answer = {});

}  // namespace mail::validate
