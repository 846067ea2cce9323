#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>

#include "actions/mail_action.h"
#include "app/engine_link.h"
#include "engine/engine_worker.h"
#include "platform/actions/action_context.h"
#include "platform/actions/action_host.h"
#include "platform/actions/action_registry.h"
#include "platform/storage/document.h"
#include "state/mail_state.h"

namespace mail::app {

// Keeps the state the window shows in step with what outlives the window: the
// engine, the mail document and the account store. The window calls `sync` once per
// update and hands over the changes the user made; nothing here draws or routes input.
class MailSession {
 public:
  // `folder` is the local-state location, none when nothing is to be kept; `state`
  // gives the account that is already the store's active one.
  MailSession(std::optional<engine::EngineHandle> engine, std::optional<std::filesystem::path> folder,
              const state::MailState& state);

  [[nodiscard]] EngineLink& engine() { return engine_; }
  [[nodiscard]] const EngineLink& engine() const { return engine_; }
  [[nodiscard]] const orvo::storage::Document& document() const { return document_; }
  // The Drafts message that shows the draft being written, once there is one.
  [[nodiscard]] const std::optional<message::MessageId>& draft_message() const { return draft_in_store_; }

  // One update at minute `now`: applies what the engine reported, reconciles the
  // document with the store, connects once, refreshes when due and saves the account
  // choice. True when engine events arrived.
  bool sync(state::MailState& state, message::Minutes now);

  // Records the window's own changes in the document, one mail action each; the
  // store has them already.
  void record_local_changes(state::MailState& state);
  // Records a change of the window's own that the store does not show yet; an error
  // when it cannot be saved.
  std::expected<void, std::string> record(actions::MailAction action);
  // Applies a change another program invoked to the document. A change to messages
  // reaches the store at once and queues the same server requests as the window's
  // own; the rest reaches the store on the next update. The invocation fails when the
  // change cannot be saved, or moves mail to a folder the account's server lacks, and
  // then nothing is sent to the server.
  orvo::actions::ActionResult apply_invoked_action(state::MailState& state,
                                                   const orvo::actions::ActionRegistry& registry,
                                                   const orvo::actions::EncodedAction& action,
                                                   const orvo::actions::ActionContext& context);

  // Stores `draft` as the one being written, and shows it in Drafts at once; the id
  // of the message that shows it, none while there is no account to send it from.
  std::expected<std::optional<message::MessageId>, std::string> save_draft(state::MailState& state,
                                                                          message::DraftData draft);
  // Files a delivered message in Sent. The draft it was written from, if any, goes;
  // when that was the draft being written, the document lets it go too.
  void file_sent(state::MailState& state, message::MessageRecord sent, std::optional<message::MessageId> draft);

  // Asks the engine for the current folder again; none without an account or an
  // engine, when the worker is gone, or when the account's server lacks the folder
  // (the status then says so).
  std::optional<engine::RequestId> refresh(state::MailState& state);

 private:
  void catch_up_document();
  void reconcile_document(state::MailState& state);
  void mirror_draft(state::MailState& state);
  std::expected<void, std::string> commit_document();
  void track_failure(std::optional<std::string>& failure, const std::expected<void, std::string>& outcome);
  void publish_storage_warning(state::MailState& state);
  void connect_once(state::MailState& state);
  void refresh_when_due(state::MailState& state, message::Minutes now);
  void save_current_account(state::MailState& state);

  EngineLink engine_;
  std::optional<std::filesystem::path> folder_;
  // Why the document is not being saved: it could not be read at the start, or
  // the last save or look at other programs' changes failed.
  std::optional<std::string> unreadable_document_;
  std::optional<std::string> save_failure_;
  std::optional<std::string> catch_up_failure_;
  orvo::storage::Document document_;
  // Records the window's own changes, with the same handler other programs' changes use.
  orvo::actions::ActionRegistry own_registry_;
  std::optional<message::MessageId> draft_in_store_;  // the Drafts message mirroring the document's draft
  bool primed_ = false;
  // The document changed in a way the store does not show yet: at the start, and
  // after a change another program made or one the window recorded ahead of the store.
  bool lay_over_due_ = true;
  bool connected_once_ = false;
  message::Minutes last_refresh_ = 0;
  std::optional<std::string> saved_account_id_;  // the active account as last written to the store
};

}  // namespace mail::app
