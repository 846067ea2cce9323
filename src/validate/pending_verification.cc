#include "validate/pending_verification.h"

#include <exception>

namespace mail::validate {

std::expected<PendingVerification, std::string> start_verification(engine::StoredConfig config,
                                                                   VerificationOptions options,
                                                                   std::function<void()> on_answer) {
  auto [writer, slot] = orvo::thread::make_one_result_slot<VerificationResult>(std::move(on_answer));
  auto thread = orvo::thread::BackgroundThread::start(
      "mail-account-validation", [config = std::move(config), options = std::move(options),
                                  writer = std::move(writer)](const std::stop_token& cancel) mutable {
        try {
          if (auto result = verify_account(config, options, cancel)) std::move(writer).set(std::move(*result));
        } catch (const std::exception&) {
          // Only a lack of memory or of threads can throw here; the writer, dropped with
          // the task, tells the reader that no answer will come.
        }
      });
  if (!thread) return std::unexpected(thread.error());
  return PendingVerification(std::move(slot), std::move(*thread));
}

}  // namespace mail::validate
