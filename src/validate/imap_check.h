#pragma once

#include <stop_token>

#include "validate/bounded_check.h"
#include "validate/check_input.h"

namespace mail::validate {

// Logs in over IMAP with TLS from the first byte, selects the Inbox and logs out.
// Failures are worded for people.
CheckOutcome check_imap(const CheckInput& input, const std::stop_token& stop);

}  // namespace mail::validate
