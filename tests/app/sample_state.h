#pragma once

#include <memory>

#include "engine/sample_mailbox.h"
#include "state/mail_state.h"

namespace mail::app::test {

// The sample mailbox's accounts and messages as a window shows them, the first
// conversation selected.
inline std::shared_ptr<state::MailState> sample_state() {
  engine::SampleMailbox sample = engine::sample_mailbox();
  std::vector<state::AccountEntry> accounts;
  for (auto& config : sample.accounts) accounts.push_back({.id = config.email, .config = std::move(config)});
  auto state = std::make_shared<state::MailState>(std::move(accounts), 0, nullptr, engine::sample_clock_minutes);
  for (auto& record : sample.messages) state->store.insert(std::move(record));
  state->repair_selection();
  return state;
}

}  // namespace mail::app::test
