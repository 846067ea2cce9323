/*
 * Supplies setup services whose tasks finish only when the test writes to them. Each verify or
 * discover call records its input. start then makes a one-result slot, keeps the writer and a
 * shared cancel flag in the matching optional for the test, and hands the reader to the sheet as a
 * PendingTask. A set refusal makes every start fail instead.
 */
#include "scripted_services.h"

namespace mail::setup {
namespace {

template <class T>
class ScriptedTask final : public PendingTask<T> {
 public:
  ScriptedTask(orvo::thread::OneResultSlot<T> slot, std::shared_ptr<bool> cancelled)
      : slot_(std::move(slot)), cancelled_(std::move(cancelled)) {}

  orvo::thread::Polled<T> poll() override { return slot_.poll(); }
  // cancel only sets the flag shared with the test, which checks it after closing or editing.
  void cancel() override { *cancelled_ = true; }

 private:
  orvo::thread::OneResultSlot<T> slot_;
  std::shared_ptr<bool> cancelled_;
};

}  // namespace

template <class T>
std::expected<std::unique_ptr<PendingTask<T>>, std::string> ScriptedServices::start(std::optional<Started<T>>& slot) {
  if (refusal) return std::unexpected(*refusal);
  auto [writer, reader] = orvo::thread::make_one_result_slot<T>();
  auto cancelled = std::make_shared<bool>(false);
  slot.emplace(Started<T>{std::move(writer), cancelled});
  return std::make_unique<ScriptedTask<T>>(std::move(reader), cancelled);
}

SetupServices ScriptedServices::services() {
  return {
      .verify =
          [this](engine::StoredConfig config) {
            verified.push_back(config);
            return start(verification);
          },
      .discover =
          [this](std::string address) {
            looked_up.push_back(address);
            return start(discovery);
          },
  };
}

}  // namespace mail::setup
