#pragma once

#include <chrono>
#include <expected>
#include <functional>
#include <stop_token>
#include <string>

namespace mail::validate {

// A check of the account against one server: nothing, or the message saying why it
// failed. It must end soon once its stop token asks it to.
using CheckOutcome = std::expected<void, std::string>;
using Check = std::function<CheckOutcome(std::stop_token stop)>;

// Runs `check` on a thread of its own and returns whichever comes first: its outcome,
// "Account verification timed out" once `limit` has passed, or "Account verification
// cancelled" once `cancel` is requested. A check that loses is told to stop, and is
// over on return either way.
CheckOutcome run_bounded(std::chrono::milliseconds limit, const std::stop_token& cancel, const Check& check);

}  // namespace mail::validate
