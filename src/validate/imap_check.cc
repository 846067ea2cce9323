/*
 * Verifies IMAP settings by opening a session with the check's runtime, TLS configuration and stop
 * token, and selecting INBOX within it. Session errors pass through as they come.
 */
#include "validate/imap_check.h"

#include "engine/connection_wording.h"
#include "engine/live/open_session.h"

namespace mail::validate {

CheckOutcome check_imap(const CheckInput& input, const std::stop_token& stop) {
  using engine::live::ImapSession;
  const engine::live::ServerAccess access{.runtime = *input.tools.runtime, .tls = input.tools.tls, .stop = stop};
  // An account whose Inbox cannot be opened could not be synchronised either.
  return engine::live::in_session(access, input.config, input.credentials, [](ImapSession& session) -> CheckOutcome {
    const auto selected = session.send(session.commands().select("INBOX"));
    if (!selected) return std::unexpected(selected.error());
    // The server answered but refused the selection, so its own text is reworded for people.
    if (selected->status.condition != engine::imap::Condition::ok) {
      return std::unexpected(engine::connection_problem_wording(engine::live::server_text(selected->status)));
    }
    return {};
  });
}

}  // namespace mail::validate
