#include "app/mail_session.h"

#include <utility>

#include "actions/local_change_action.h"
#include "actions/mail_action.h"
#include "actions/mail_action_handler.h"
#include "doc/apply_to_store.h"
#include "doc/current_draft.h"
#include "doc/draft_mirror.h"
#include "doc/message_marks.h"
#include "platform/log/log.h"
#include "platform/storage/document_persist.h"
#include "state/account_list.h"
#include "state/folder_availability.h"

namespace mail::app {
namespace {

constexpr std::string_view target = "mail::app";
constexpr message::Minutes refresh_interval_minutes = 4;

// The mail document of the local-state location; without one, or when it cannot be
// opened, the decisions of this run are kept in memory only, and the file is left
// as it is for the user to recover.
orvo::storage::Document open_document(const std::optional<std::filesystem::path>& folder,
                                      std::optional<std::string>& unreadable) {
  if (!folder) return {};
  auto document = orvo::storage::persist::open(*folder);
  if (document) return std::move(*document);
  orvo::log::warn(target, "mail: could not open the mail document", {{"error", document.error()}});
  unreadable = state::unreadable_document_warning(*folder / orvo::storage::persist::document_file_name);
  return {};
}

// What an invoked action does to messages, as the window's own commands would do it.
std::optional<state::LocalChange> local_change_of(const orvo::actions::EncodedAction& action) {
  if (action.kind != actions::mail_action_kind) return std::nullopt;
  const auto decoded = actions::mail_action_from_json(action.payload);
  return decoded ? actions::to_local_change(*decoded) : std::nullopt;
}

std::optional<std::string> active_account_id(const state::MailState& state) {
  if (state.current_account >= state.accounts.size()) return std::nullopt;
  return state.accounts[state.current_account].id;
}

}  // namespace

MailSession::MailSession(std::optional<engine::EngineHandle> engine, std::optional<std::filesystem::path> folder,
                         const state::MailState& state)
    : engine_(std::move(engine), folder),
      folder_(std::move(folder)),
      document_(open_document(folder_, unreadable_document_)),
      saved_account_id_(active_account_id(state)) {
  (void)actions::register_mail_actions(own_registry_);
}

bool MailSession::sync(state::MailState& state, message::Minutes now) {
  catch_up_document();
  const bool arrived = engine_.apply_arrived_events(state, document_);
  reconcile_document(state);
  connect_once(state);
  refresh_when_due(state, now);
  save_current_account(state);
  return arrived;
}

// Fetched mail arrives with the document's decisions on it and the window records
// its own changes in the store and the document alike, so the whole document is
// laid over the store only when the store has not seen a decision: at the start,
// when every stored message is made known to the document, and after a change made
// from outside the window.
void MailSession::reconcile_document(state::MailState& state) {
  if (!primed_) {
    for (const message::MessageId& id : state.store.order()) doc::project_message(document_, *state.store.find(id));
    primed_ = true;
    state.document_primed = true;
  }
  if (std::exchange(lay_over_due_, false)) {
    doc::apply_to_store(document_, state.store);
    mirror_draft(state);
  }
  commit_document();
  publish_storage_warning(state);
}

// Other programs change the document too; what they saved shows in the store.
void MailSession::catch_up_document() {
  auto caught = document_.catch_up();
  if (!caught) {
    track_failure(catch_up_failure_, std::unexpected(caught.error()));
    return;
  }
  track_failure(catch_up_failure_, {});
  if (*caught) lay_over_due_ = true;
}

// A draft being written shows in Drafts, sent from the current account.
void MailSession::mirror_draft(state::MailState& state) {
  const auto account = state.current_account_config();
  if (!account) return;
  const message::Contact sender{account->email,
                                account->display_name.empty() ? std::nullopt : std::optional(account->display_name)};
  draft_in_store_ =
      doc::mirror_draft(document_, state.store, doc::read_draft(document_), sender, state.clock, draft_in_store_);
}

void MailSession::record_local_changes(state::MailState& state) {
  actions::MailTransport transport(document_);
  for (const state::LocalChange& change : std::exchange(state.unrecorded_changes, {})) {
    if (auto recorded = actions::record_mail_action(own_registry_, transport, actions::to_mail_action(change));
        !recorded) {
      orvo::log::warn(target, "mail: could not record a change in the mail document",
                      {{"error", recorded.error().message}});
    }
  }
  commit_document();
  publish_storage_warning(state);
}

std::expected<void, std::string> MailSession::record(actions::MailAction action) {
  actions::MailTransport transport(document_);
  auto recorded = actions::record_mail_action(own_registry_, transport, std::move(action));
  if (!recorded) return std::unexpected(recorded.error().message);
  lay_over_due_ = true;
  return commit_document();
}

std::expected<std::optional<message::MessageId>, std::string> MailSession::save_draft(state::MailState& state,
                                                                                     message::DraftData draft) {
  if (auto recorded = record(actions::action::SaveDraft{std::move(draft)}); !recorded) {
    return std::unexpected(recorded.error());
  }
  reconcile_document(state);
  return draft_in_store_;
}

void MailSession::file_sent(state::MailState& state, message::MessageRecord sent,
                            std::optional<message::MessageId> draft) {
  if (draft && draft == draft_in_store_) {
    (void)record(actions::action::DiscardDraft{});
    draft_in_store_.reset();
  }
  if (draft) state.store.remove(*draft);
  doc::project_message(document_, sent);
  state.store.insert(std::move(sent));
  commit_document();
  state.changed = true;
}

// The document decides whether the change is made at all, and the invoker's result is
// the document's; only a change it accepted is carried on, so a refused one leaves the
// store and the server alone.
orvo::actions::ActionResult MailSession::apply_invoked_action(state::MailState& state,
                                                              const orvo::actions::ActionRegistry& registry,
                                                              const orvo::actions::EncodedAction& action,
                                                              const orvo::actions::ActionContext& context) {
  const auto change = local_change_of(action);
  if (change && change->kind == state::LocalChange::Kind::Move && !state.folder_available(change->destination)) {
    return std::unexpected(orvo::actions::ActionError::failed(state::refused_move_status(change->destination)));
  }
  actions::MailTransport transport(document_);
  orvo::actions::ActionResult result = actions::apply_invoked_action(registry, transport, action, context);
  lay_over_due_ = true;
  const auto committed = commit_document();
  if (!result) return result;
  if (!committed) return std::unexpected(orvo::actions::ActionError::failed(committed.error()));
  if (change) state.apply(*change, state::ChangeOrigin::Document);
  // Saving numbers the change after whatever another program saved meanwhile.
  (*result)["heads"] = document_.heads();
  return result;
}

// A document that could not be read keeps changes in memory only: they are not saved either.
std::expected<void, std::string> MailSession::commit_document() {
  track_failure(save_failure_, document_.commit());
  if (unreadable_document_) return std::unexpected(*unreadable_document_);
  if (save_failure_) return std::unexpected(*save_failure_);
  return {};
}

// A failure is logged when it begins, not on every update it lasts.
void MailSession::track_failure(std::optional<std::string>& failure, const std::expected<void, std::string>& outcome) {
  if (outcome) {
    failure.reset();
    return;
  }
  std::string warning = state::unsaved_changes_warning(outcome.error());
  if (failure == warning) return;
  orvo::log::warn(target, "mail: could not keep the mail document in step", {{"error", outcome.error()}});
  failure = std::move(warning);
}

// A warning that has just begun takes the status line at once; one that has ended
// leaves it.
void MailSession::publish_storage_warning(state::MailState& state) {
  const std::optional<std::string>& warning =
      unreadable_document_ ? unreadable_document_ : (save_failure_ ? save_failure_ : catch_up_failure_);
  std::optional<std::string>& shown = state.storage_warnings.document;
  if (warning == shown) return;
  if (warning) {
    state.set_status(*warning, state::StatusKind::Failure);
  } else if (state.status == shown) {
    state.status.reset();
    state.changed = true;
  }
  shown = warning;
}

// On the first update with an account and an engine: log in, then fetch the Inbox.
void MailSession::connect_once(state::MailState& state) {
  if (std::exchange(connected_once_, true)) return;
  const auto account = state.current_account_config();
  if (!account || !engine_.has_engine()) return;
  engine_.send(engine::request::Connect{engine::RequestId::generate(), *account}, state);
  engine_.send(engine::request::Sync{engine::RequestId::generate(), *account, message::FolderKind::Inbox}, state);
  state.set_status("Syncing\u2026", state::StatusKind::Progress);
}

// The current folder is fetched again when more than four minutes have passed
// since the last refresh and nothing is pending; a folder the account lacks is not
// asked for.
void MailSession::refresh_when_due(state::MailState& state, message::Minutes now) {
  if (!engine_.has_engine()) return;
  state.clock = now;
  if (engine_.busy() || state.accounts.empty()) return;
  if (last_refresh_ == 0) {
    last_refresh_ = state.clock;
  } else if (state.clock - last_refresh_ > refresh_interval_minutes && state.folder_available(state.current_folder)) {
    refresh(state);
  }
}

std::optional<engine::RequestId> MailSession::refresh(state::MailState& state) {
  const auto account = state.current_account_config();
  if (!account || !engine_.has_engine()) return std::nullopt;
  if (!state.folder_available(state.current_folder)) {
    state.set_status(state::unavailable_folder_status(state.current_folder), state::StatusKind::Unavailable);
    return std::nullopt;
  }
  const auto sent =
      engine_.send(engine::request::Sync{engine::RequestId::generate(), *account, state.current_folder}, state);
  if (!sent) return std::nullopt;
  last_refresh_ = state.clock;
  state.set_status("Syncing\u2026", state::StatusKind::Progress);
  return sent;
}

// The account the user moved to becomes the store's active account; a failure is
// shown and the save tried again on the next update.
void MailSession::save_current_account(state::MailState& state) {
  const auto id = active_account_id(state);
  if (!id || saved_account_id_ == id) return;
  if (auto saved = state::save_account_list(folder_, {state.accounts, state.current_account}, std::nullopt); !saved) {
    state.set_status("Selected account, but could not save that preference: " + saved.error(),
                     state::StatusKind::Failure);
    return;
  }
  saved_account_id_ = id;
  state.storage_warnings.accounts.reset();
}

}  // namespace mail::app
