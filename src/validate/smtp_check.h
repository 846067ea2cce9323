#pragma once

#include <stop_token>

#include "validate/bounded_check.h"
#include "validate/check_input.h"

namespace mail::validate {

// Opens an SMTP session, secured as the port says, logs in, and says NOOP and QUIT
// without submitting anything. Failures are worded for people.
CheckOutcome check_smtp(const CheckInput& input, const std::stop_token& stop);

}  // namespace mail::validate
