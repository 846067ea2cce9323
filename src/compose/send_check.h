#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "state/ui_effect.h"

namespace mail::compose {

// What stands in the way of sending, as the status line says it; none when the
// message may go. `sender_address` is the current account's, none without one.
struct SendConditions {
  bool sending = false;  // an earlier send has not been answered yet
  std::optional<std::string_view> sender_address;
  bool has_engine = false;
};

std::optional<state::effect::Status> send_refusal(const SendConditions& conditions);

}  // namespace mail::compose
