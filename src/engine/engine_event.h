#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/engine_request.h"
#include "engine/mailbox_map.h"

namespace mail::engine {

// What the worker reports. Each request is answered by zero or more results or one
// `Failed`, with a `ServerAlert` when the server had one, and always last by
// `Finished`, before anything of the next request for the same account; answers for
// different accounts may interleave.
namespace event {
struct Connected {
  RequestId id;
  std::string email;
};
struct FoldersListed {
  RequestId id;
  std::string email;
  std::vector<std::string> folders;  // server order
  MailboxMap mailboxes;
};
struct MessagesFetched {
  RequestId id;
  message::FolderKind folder = message::FolderKind::Inbox;
  std::string email;
  std::vector<message::MessageRecord> messages;
};
struct Sent {
  RequestId id;
  std::uint64_t bytes = 0;  // the message as submitted
  // Why the account's Sent mailbox holds no copy of it, when it should: the message
  // was delivered all the same.
  std::optional<std::string> copy_problem;
};
struct SignedIn {
  RequestId id;
  std::string account_key;
};
// What the server marked [ALERT] while serving the request: words people must be
// shown, made fit for the status line. Sent after the request's results, or before
// its `Failed`.
struct ServerAlert {
  RequestId id;
  RequestKind kind = RequestKind::Connect;
  std::string text;
};
struct Failed {
  RequestId id;
  RequestKind kind = RequestKind::Connect;
  std::string operation;
  std::string error;
};
struct Finished {
  RequestId id;
  RequestKind kind = RequestKind::Connect;
};
}  // namespace event

using EngineEvent = std::variant<event::Connected, event::FoldersListed, event::MessagesFetched, event::Sent,
                                 event::SignedIn, event::ServerAlert, event::Failed, event::Finished>;

inline const RequestId& id_of(const EngineEvent& event) {
  return std::visit([](const auto& e) -> const RequestId& { return e.id; }, event);
}

}  // namespace mail::engine
