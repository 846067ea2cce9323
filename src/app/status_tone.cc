#include "app/status_tone.h"

namespace mail::app {

int status_tone(state::StatusKind kind) {
  switch (kind) {
    case state::StatusKind::Progress: return 0;
    case state::StatusKind::Success: return 1;
    case state::StatusKind::Unavailable:
    case state::StatusKind::Refusal: return 2;
    case state::StatusKind::Failure: return 3;
    case state::StatusKind::Info: return 4;
  }
  return 4;
}

}  // namespace mail::app
