/*
 * Runs a mail operation requested through the action system. invoke_operation refuses payloads of
 * another kind, decodes the operation, bundles the state, host and invocation path into a Run and
 * passes it to run_decoded. That refuses everything except an attachment save while another
 * operation is running, then visits one run_operation overload per operation. Overloads change
 * MailState directly, queue an effect on it, or ask the host to start work and return the pending
 * invocation the host gives; finished ones report their operation tag with optional details.
 */
#include "actions/invoke_operation.h"

#include <algorithm>

#include "actions/mail_snapshot.h"
#include "message/folder_kind.h"
#include "state/folder_availability.h"

namespace mail::actions {
namespace {

using orvo::actions::ActionError;
using orvo::actions::ActionResult;
using orvo::actions::Invocation;
using orvo::actions::InvocationPath;
using Json = nlohmann::ordered_json;

ActionResult failed(std::string message) { return std::unexpected(ActionError::failed(std::move(message))); }

ActionResult done(std::string_view operation, Json details = Json::object()) {
  // Details are merged after "operation", so a details key of that name would replace it.
  Json result{{"operation", operation}};
  result.update(details);
  return result;
}

// Everything an operation needs to run: the state, the host and the path it came by.
struct Run {
  state::MailState& state;
  OperationHost& host;
  InvocationPath path;
};

bool connected(const Run& run) { return is_connected(run.state, run.host.has_engine()); }

// A message operation names a message that is loaded now.
std::expected<message::MessageId, std::string> loaded_message(const Run& run, const std::string& text) {
  const auto id = message::MessageId::parse(text);
  if (!id) return std::unexpected("invalid message id");
  // Parsing and presence fail with different messages, so a caller can tell a malformed id from a
  // message that is gone.
  if (run.state.store.find(*id) == nullptr) return std::unexpected("message is no longer loaded");
  return *id;
}

template <class Effect, class Operation>
Invocation queue_for_message(Run& run, const Operation& operation) {
  const auto id = loaded_message(run, operation.id);
  if (!id) return failed(id.error());
  run.state.queue(Effect{*id});
  return done(Operation::tag);
}

Invocation run_operation(Run& run, const operation::ComposeNew& operation) {
  run.state.queue(state::effect::ComposeNew{});
  return done(operation.tag);
}

Invocation run_operation(Run& run, const operation::RefreshCurrentFolder&) {
  if (!connected(run)) return failed("no connected mail account is available");
  // The account check comes first, so with no connected account the failure names the account
  // rather than the folder.
  if (!run.state.folder_available(run.state.current_folder)) {
    return failed(state::unavailable_folder_status(run.state.current_folder));
  }
  // When the host starts a refresh, its pending invocation is returned as it is; otherwise the
  // operation fails.
  if (auto pending = run.host.start_refresh()) return *pending;
  return failed("mail refresh could not be queued");
}

Invocation run_operation(Run& run, const operation::RevealFolder& operation) {
  const auto folder = message::folder_from_identifier(operation.folder);
  if (!folder) return failed("folder no longer exists");
  run.state.open_folder(*folder);
  return done(operation.tag);
}

Invocation run_operation(Run& run, const operation::RevealAccount& operation) {
  const auto& accounts = run.state.accounts;
  // Accounts are found by id and the current account is stored as the position found, after which
  // its Inbox is opened.
  const auto account = std::ranges::find(accounts, operation.id, &state::AccountEntry::id);
  if (account == accounts.end()) return failed("account no longer exists");
  run.state.current_account = static_cast<std::size_t>(account - accounts.begin());
  run.state.open_folder(message::FolderKind::Inbox);
  return done(operation.tag);
}

// Opening marks the message read, a change to mail data, so it is admitted only on
// the path that may change the document.
Invocation run_operation(Run& run, const operation::RevealMessage& operation) {
  if (run.path != InvocationPath::Mutable) return failed("Open message must use the admitted mutable operation path");
  const auto id = loaded_message(run, operation.id);
  if (!id) return failed(id.error());
  run.state.open_message(*id);
  return done(operation.tag);
}

Invocation run_operation(Run& run, const operation::InspectMessage& operation) {
  // Unlike opening, previewing is not restricted to the mutable path.
  const auto id = loaded_message(run, operation.id);
  if (!id) return failed(id.error());
  run.state.preview_message(*id);
  return done(operation.tag, {{"message", "Previewing without changing this message’s read state"}});
}

Invocation run_operation(Run& run, const operation::Reply& operation) {
  return queue_for_message<state::effect::Reply>(run, operation);
}

Invocation run_operation(Run& run, const operation::ReplyAll& operation) {
  return queue_for_message<state::effect::ReplyAll>(run, operation);
}

Invocation run_operation(Run& run, const operation::Forward& operation) {
  return queue_for_message<state::effect::Forward>(run, operation);
}

Invocation run_operation(Run& run, const operation::RevealDraft& operation) {
  run.host.reveal_draft();
  return done(operation.tag);
}

Invocation run_operation(Run& run, const operation::PrepareCalendarInvitation& operation) {
  if (!connected(run)) return failed("no connected mail account is available");
  // An error from the host is passed on as the failure's message.
  if (auto prepared = run.host.prepare_invitation(operation); !prepared) return failed(prepared.error());
  return done(operation.tag, {{"resource_type", "mail.draft"}});
}

// A file save goes through the portal, which shows the user where it will land; it
// runs beside other operations, so it is not held back while one is running.
Invocation run_operation(Run& run, const operation::SaveAttachment& operation) {
  if (run.path != InvocationPath::Portal) return failed("Save attachment must use the admitted portal operation path");
  // Only the id's form is checked here, not whether the message is loaded; the attachment index
  // goes to the host as given.
  const auto id = message::MessageId::parse(operation.message_id);
  if (!id) return failed("invalid message id");
  auto pending = run.host.start_attachment_save(*id, operation.index);
  if (!pending) return failed(pending.error());
  return *pending;
}

Invocation run_decoded(Run& run, const MailOperation& operation) {
  const bool saves_file = std::holds_alternative<operation::SaveAttachment>(operation);
  // Every other operation is refused while the host reports one running.
  if (!saves_file && run.host.operation_running()) return failed("a mail operation is already running");
  return std::visit([&](const auto& chosen) { return run_operation(run, chosen); }, operation);
}

}  // namespace

Invocation invoke_operation(state::MailState& state, OperationHost& host, const orvo::actions::EncodedAction& action,
                            InvocationPath path) {
  // An unknown kind gets its own error code instead of the generic failure used for payloads that
  // do not decode.
  if (action.kind != mail_operation_kind) {
    return ActionResult(
        std::unexpected(ActionError{"orvo.unknown_kind", "\"" + action.kind + "\" is not a mail operation"}));
  }
  const auto operation = mail_operation_from_json(action.payload);
  if (!operation) return failed(operation.error());
  // Run holds references to state and host, so it lives only for this call.
  Run context{state, host, path};
  return run_decoded(context, *operation);
}

}  // namespace mail::actions
