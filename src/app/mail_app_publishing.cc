// What other programs see of the window and do through it: the resource tree, invoked
// changes and operations, and the long operations they wait on.
#include "app/mail_app.h"

#include "actions/mail_action.h"
#include "actions/mail_snapshot.h"
#include "actions/mailbox_resources.h"
#include "actions/resolve_mail_resource.h"
#include "app/invitation_draft.h"

namespace mail::app {

using orvo::actions::ActionError;
using orvo::actions::ActionResult;
using orvo::actions::PendingOperation;

orvo::actions::Resource MailApp::action_resources() const {
  return actions::mail_resource_tree(actions::take_snapshot(*state_, session_.document(), has_engine()));
}

std::optional<orvo::actions::Resource> MailApp::resolve_resource(std::string_view id) const {
  if (auto resource = actions::resolve_mail_resource(*state_, id)) return resource;
  return ActionHost::resolve_resource(id);
}

orvo::actions::Invocation MailApp::invoke(const orvo::actions::EncodedAction& action,
                                          const orvo::actions::ActionContext& context,
                                          const orvo::actions::ActionRegistry& registry) {
  dirty_ = true;
  orvo::actions::Invocation invocation = action.kind == actions::mail_action_kind
                                             ? session_.apply_invoked_action(*state_, registry, action, context)
                                             : actions::invoke_operation(*state_, *this, action, context.path);
  drain_effects();
  return invocation;
}

std::optional<ActionResult> MailApp::collect(PendingOperation operation) {
  if (refresh_operation_ && refresh_operation_->operation.id == operation.id) {
    auto outcome = session_.engine().take_fetch_outcome(refresh_operation_->request);
    if (!outcome) return std::nullopt;
    refresh_operation_.reset();
    if (*outcome) return std::unexpected(ActionError::failed(**outcome));
    return ActionResult(nlohmann::ordered_json::object());
  }
  if (save_operation_ && save_operation_->operation.id == operation.id) {
    if (!save_operation_->outcome) return std::nullopt;
    const compose::SaveOutcome outcome = *std::exchange(save_operation_, std::nullopt)->outcome;
    if (outcome.result != compose::SaveResult::Saved) return std::unexpected(ActionError::failed(outcome.status));
    return ActionResult(nlohmann::ordered_json{{"status", outcome.status}});
  }
  return std::unexpected(ActionError::not_found("no such operation"));
}

// The invoker stopped waiting; the work itself goes on and ends as usual.
void MailApp::cancel(PendingOperation operation) {
  if (refresh_operation_ && refresh_operation_->operation.id == operation.id) {
    session_.engine().forget_fetch(refresh_operation_->request);
    refresh_operation_.reset();
  }
  if (save_operation_ && save_operation_->operation.id == operation.id) save_operation_.reset();
}

bool MailApp::operation_running() const {
  return session_.engine().busy() || refresh_operation_.has_value() || save_operation_.has_value() ||
         attachment_save_.has_value();
}

std::expected<PendingOperation, std::string> MailApp::start_attachment_save(const message::MessageId& id,
                                                                            std::size_t index) {
  if (auto started = begin_attachment_save(id, index); !started) return std::unexpected(started.error());
  save_operation_ = SaveOperation{next_operation(), std::nullopt};
  return save_operation_->operation;
}

std::optional<PendingOperation> MailApp::start_refresh() {
  const auto request = session_.refresh(*state_);
  if (!request) return std::nullopt;
  session_.engine().watch_fetch(*request);
  refresh_operation_ = RefreshOperation{next_operation(), *request};
  return refresh_operation_->operation;
}

std::expected<void, std::string> MailApp::prepare_invitation(
    const actions::operation::PrepareCalendarInvitation& invitation) {
  auto draft = invitation_draft(invitation);
  if (!draft) return std::unexpected(draft.error());
  if (auto recorded = session_.record(actions::action::SaveDraft{*draft}); !recorded) return recorded;
  compose_new();
  composer_.fill_draft(*draft);
  state_->set_status("Invitation prepared \u2014 review it before sending", state::StatusKind::Success);
  return {};
}

}  // namespace mail::app
