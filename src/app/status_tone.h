#pragma once

#include "state/status_kind.h"

namespace mail::app {

// The toast tone a status of this kind is drawn in: 0 work in progress, 1 success,
// 2 unavailability and refusal, 3 failure, 4 information.
int status_tone(state::StatusKind kind);

}  // namespace mail::app
