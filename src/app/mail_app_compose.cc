// The composer in the window: what opens it, what its buttons ask of the window, and
// how a send ends.
#include "app/mail_app.h"

#include "compose/composer_fill.h"
#include "compose/send_check.h"
#include "doc/current_draft.h"
#include "doc/draft_record.h"
#include "engine/smtp/message_builder.h"
#include "message/attachment_rules.h"

namespace mail::app {

using state::StatusKind;

void MailApp::compose_new() {
  context_menu_.reset();
  edited_draft_.reset();
  composer_.set_plain_text(compose_format_ == state::ComposeFormat::PlainText);
  composer_.reset();
}

void MailApp::compose_from(const message::MessageId& id, compose::ComposerFill (*fill)(const message::MessageRecord&)) {
  const message::MessageRecord* source = state_->store.find(id);
  if (source == nullptr) return;
  compose_new();
  composer_.fill(fill(*source));
}

void MailApp::reply_all(const message::MessageId& id) {
  const message::MessageRecord* source = state_->store.find(id);
  if (source == nullptr) return;
  const auto account = state_->current_account_config();
  compose_new();
  composer_.fill(compose::reply_all_fill(*source, account ? account->email : std::string()));
}

void MailApp::edit_draft(const message::MessageId& id) {
  const message::MessageRecord* draft = state_->store.find(id);
  if (draft == nullptr) return;
  compose_new();
  composer_.fill_draft(compose::draft_of_message(*draft));
  edited_draft_ = id;
}

// The current draft comes back from the document, where it outlives the window.
void MailApp::reveal_draft() {
  state_->open_folder(message::FolderKind::Drafts);
  compose_new();
  composer_.fill_draft(doc::read_draft(session_.document()));
  edited_draft_ = session_.draft_message();
}

orvo::ui::EventOutcome MailApp::handle_composer_event(const orvo::ui::Event& event,
                                                      const orvo::ui::FrameContext& context) {
  run_composer_command(composer_view_.handle_event(event, context, composer_));
  follow_compose_format();
  return orvo::ui::EventOutcome::Handled;
}

bool MailApp::perform_compose_action(const orvo::ui::SemanticAction& action) {
  const auto command = composer_view_.perform(action, composer_);
  if (!command) return false;
  run_composer_command(*command);
  follow_compose_format();
  return true;
}

void MailApp::run_composer_command(pane::ComposerCommand command) {
  switch (command) {
    case pane::ComposerCommand::Send: send_composed(); break;
    case pane::ComposerCommand::Save: save_composed_draft(); break;
    case pane::ComposerCommand::Attach: attach_file(); break;
    case pane::ComposerCommand::None: break;
  }
}

// The message is built here once as the engine will build it, so that what cannot
// be sent is said before anything leaves.
void MailApp::send_composed() {
  follow_compose_format();
  const auto account = state_->current_account_config();
  const compose::SendConditions conditions{
      .sending = pending_send_.has_value(),
      .sender_address = account ? std::optional<std::string_view>(account->email) : std::nullopt,
      .has_engine = has_engine()};
  if (const auto refused = compose::send_refusal(conditions)) {
    state_->set_status(refused->text, refused->kind);
    return;
  }
  message::DraftData draft = composer_.draft();
  const message::Contact sender = engine::smtp::sender_of(*account);
  if (auto built = engine::smtp::build_message(sender, draft, attachment_store()); !built) {
    state_->set_status("Send failed: " + built.error(), StatusKind::Failure);
    return;
  }
  message::MessageRecord sent =
      doc::draft_record(draft, sender, state_->clock, message::MessageId::random(), message::FolderKind::Sent);
  const auto request =
      session_.engine().send(engine::request::Send{engine::RequestId::generate(), *account, std::move(draft)}, *state_);
  if (!request) return;
  session_.engine().watch_send(*request);
  pending_send_ = PendingSend{std::move(sent), edited_draft_};
  state_->set_status("Sending\u2026", StatusKind::Progress);
  dirty_ = true;
}

// Delivered: the message is filed in Sent, the draft it came from goes, and the
// composer closes. Refused: the composer keeps what was written.
void MailApp::finish_send() {
  const auto delivered = session_.engine().take_send_outcome();
  if (!delivered || !pending_send_) return;
  PendingSend sending = std::move(*std::exchange(pending_send_, std::nullopt));
  if (*delivered) {
    session_.file_sent(*state_, std::move(sending.sent), sending.draft);
    if (edited_draft_ == sending.draft) edited_draft_.reset();
    composer_.close();
  }
  dirty_ = true;
}

void MailApp::save_composed_draft() {
  auto saved = session_.save_draft(*state_, composer_.draft());
  if (!saved) {
    state_->set_status(saved.error(), StatusKind::Failure);
    return;
  }
  edited_draft_ = *saved;
  state_->set_status("Draft saved to Drafts", StatusKind::Success);
  composer_.close();
  follow_compose_format();
}

void MailApp::attach_file() {
  if (attach_picker_) {
    state_->set_status("Attachment picker is already open", StatusKind::Refusal);
    return;
  }
  attach_picker_ = compose::open_attach_picker();
  state_->set_status("Choose a file to attach", StatusKind::Info);
}

// The picker answers on its own thread; its answer is taken here, on the next update.
void MailApp::poll_attach_picker() {
  if (!attach_picker_) return;
  auto polled = attach_picker_->poll();
  if (std::holds_alternative<orvo::thread::Pending>(polled)) return;
  attach_picker_.reset();
  std::optional<orvo::ui::portal::OpenAnswer> answer;
  if (auto* given = std::get_if<orvo::ui::portal::OpenAnswer>(&polled)) answer = std::move(*given);
  orvo::storage::BlobStore store = attachment_store();
  const state::effect::Status outcome = compose::take_attach_answer(std::move(answer), composer_, store);
  state_->set_status(outcome.text, outcome.kind);
  dirty_ = true;
}

orvo::storage::BlobStore MailApp::attachment_store() const {
  if (!location_.folder) return orvo::storage::BlobStore::nowhere();
  return {*location_.folder, message::max_attachment_size};
}

// A failed save is said and tried again after the next change of the composer.
void MailApp::follow_compose_format() {
  compose_format_ = composer_.plain_text() ? state::ComposeFormat::PlainText : state::ComposeFormat::RichText;
  if (compose_format_ == saved_format_) return;
  if (auto saved = state::save_compose_format(location_.folder, compose_format_); !saved) {
    state_->set_status(saved.error(), StatusKind::Failure);
    return;
  }
  saved_format_ = compose_format_;
}

}  // namespace mail::app
