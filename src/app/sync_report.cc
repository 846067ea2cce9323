/*
 * Maps a sync error message to an account state. If the lower-cased text contains any of the
 * sign-in words as a substring, authentication is needed; any other error is a plain failure.
 */
#include "app/sync_report.h"

#include <string>

#include "platform/text/ascii.h"

namespace mail::app {

orvo::accounts::SyncState sync_state_for_failure(std::string_view error) {
  const std::string lowered = orvo::text::ascii_lowered(error);
  for (std::string_view word : {"auth", "login", "password", "oauth", "credential"}) {
    if (lowered.find(word) != std::string::npos) return orvo::accounts::SyncState::NeedsAuthentication;
  }
  return orvo::accounts::SyncState::Failed;
}

}  // namespace mail::app
