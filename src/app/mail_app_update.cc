#include "app/mail_app.h"

#include "compose/composer_fill.h"
#include "message/message_date.h"
#include "platform/variant/overloaded.h"
#include "state/bulk_commands.h"
#include "state/message_commands.h"
#include "strings/strings.h"

namespace mail::app {
namespace {

state::StatusKind status_kind(compose::SaveResult result) {
  switch (result) {
    case compose::SaveResult::Saved: return state::StatusKind::Success;
    case compose::SaveResult::Cancelled: return state::StatusKind::Info;
    case compose::SaveResult::Failed: return state::StatusKind::Failure;
  }
  return state::StatusKind::Failure;
}

}  // namespace

void MailApp::sync(const orvo::ui::FrameContext& context) {
  if (session_.sync(*state_, message::current_minute())) dirty_ = true;
  finish_send();
  poll_setup();
  poll_attachment_save();
  poll_attach_picker();
  if (status_expiry_.expired(state_->status, context.now)) {
    state_->status.reset();
    state_->changed = true;
  }
  show_storage_warning();
  drain_effects();
  search_catalog_.refresh(*state_);
  shell_->sync(context);
}

bool MailApp::refresh_current_folder() {
  if (!session_.refresh(*state_)) return false;
  dirty_ = true;
  return true;
}

// While changes are not being saved the status line keeps coming back to say so.
void MailApp::show_storage_warning() {
  const std::optional<std::string>& warning = storage_warning();
  if (warning && !state_->status) state_->set_status(*warning, state::StatusKind::Failure);
}

void MailApp::drain_effects() {
  while (!state_->effects.empty()) {
    std::vector<state::UiEffect> effects = std::exchange(state_->effects, {});
    for (state::UiEffect& effect : effects) apply_effect(effect);
  }
  session_.record_local_changes(*state_);
}

void MailApp::apply_effect(state::UiEffect& effect) {
  std::visit(orvo::Overloaded{
                 [&](const state::effect::ShowReader&) { shell_->set_detail_shown(true); },
                 [&](const state::effect::ShowList&) { shell_->set_detail_shown(false); },
                 [&](const state::effect::CloseDrawer&) {
                   if (shell_->has_sidebar() && shell_->drawer_open()) {
                     shell_->set_sidebar_state(orvo::ui::NavShell::SidebarState::Automatic);
                   }
                 },
                 [&](const state::effect::ComposeNew&) { compose_new(); },
                 [&](const state::effect::Reply& reply) { compose_from(reply.id, compose::reply_fill); },
                 [&](const state::effect::ReplyAll& reply) { reply_all(reply.id); },
                 [&](const state::effect::Forward& forward) { compose_from(forward.id, compose::forward_fill); },
                 [&](const state::effect::EditDraft& draft) { edit_draft(draft.id); },
                 [&](const state::effect::OpenSetup& open) { open_setup(open); },
                 [&](const state::effect::ContextMenu& menu) {
                   context_menu_ = ContextMenu::open_for(*state_, menu.id, {menu.x, menu.y});
                 },
                 [&](const state::effect::SaveAttachment& save) {
                   if (auto started = begin_attachment_save(save.id, save.index); !started) {
                     state_->set_status(started.error(), state::StatusKind::Refusal);
                   }
                 },
                 [&](state::effect::Request& request) {
                   session_.engine().send(std::move(request.request), *state_);
                 },
                 [&](const state::effect::Status& status) { state_->set_status(status.text, status.kind); },
                 [&](const state::effect::ConfirmPurge&) { open_purge_confirmation(); },
                 [](const auto&) {},
             },
             effect);
  dirty_ = true;
}

void MailApp::open_setup(const state::effect::OpenSetup& open) {
  if (open.edit) {
    setup_.open_for_editing(open.account, state_->accounts);
  } else {
    setup_.open_for_adding();
  }
}

// Discovery and verification answer on their own threads; their answers are taken
// here, on the next update.
void MailApp::poll_setup() {
  setup::SetupHost host = setup_host();
  if (setup_.poll(host)) dirty_ = true;
}

std::expected<void, std::string> MailApp::begin_attachment_save(const message::MessageId& id, std::size_t index) {
  const bool another_running = attachment_save_.has_value() || (save_operation_ && !save_operation_->outcome);
  auto started = compose::begin_save(state_->store, id, index, another_running);
  if (!started) return std::unexpected(started.error());
  attachment_save_ = std::move(*started);
  state_->set_status("Choose where to save the attachment", state::StatusKind::Info);
  return {};
}

// The picker answers on its own thread; its answer is taken here, on the next update.
void MailApp::poll_attachment_save() {
  if (!attachment_save_) return;
  auto polled = attachment_save_->picker.poll();
  if (std::holds_alternative<orvo::thread::Pending>(polled)) return;
  std::optional<orvo::ui::portal::SaveAnswer> answer;
  if (auto* given = std::get_if<orvo::ui::portal::SaveAnswer>(&polled)) answer = std::move(*given);
  compose::SaveOutcome outcome = compose::finish_save(attachment_save_->pending, std::move(answer));
  state_->set_status(outcome.status, status_kind(outcome.result));
  if (save_operation_ && !save_operation_->outcome) save_operation_->outcome = std::move(outcome);
  attachment_save_.reset();
  dirty_ = true;
}

void MailApp::open_purge_confirmation() {
  const auto check = state::check_purge(*state_);
  if (const auto* refused = std::get_if<state::PurgeRefused>(&check)) {
    state_->set_status(refused->status, state::StatusKind::Refusal);
    return;
  }
  purge_confirmation_.emplace(std::get<state::PurgeReady>(check).count);
}

void MailApp::confirm_purge() {
  purge_confirmation_.reset();
  const std::size_t purged = state::purge_bulk_selection(*state_);
  if (purged == 0) {
    state_->set_status("Nothing was deleted; the selected messages changed before confirmation",
                       state::StatusKind::Refusal);
  } else {
    state_->set_status(strings::format("mail-status-purged", {{"count", std::to_string(purged)}}),
                       state::StatusKind::Success);
  }
  drain_effects();
  dirty_ = true;
}

void MailApp::choose_menu_item(std::size_t index) {
  const ContextMenu menu = *std::exchange(context_menu_, std::nullopt);
  if (!state::run_message_command(*state_, menu.items().at(index), menu.message())) {
    state_->set_status("That message is no longer available.", state::StatusKind::Refusal);
  }
  drain_effects();
}

}  // namespace mail::app
