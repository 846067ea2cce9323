/*
 * Connects the mail state to a background engine: send records each accepted request as pending by
 * id, and apply_arrived_events drains the engine's events, matches each to its pending request and
 * applies it to the state and the mail document. A request stays pending until its Finished event,
 * so alerts and failures for it can arrive first. Fetches and sends a caller watches get their
 * outcome stored when their success or failure is applied, to be collected through the take_
 * methods. Sync progress is also written per account through an optional reporter.
 */
#include "app/engine_link.h"

#include <fmt/format.h>

#include <utility>

#include "app/sync_report.h"
#include "doc/apply_to_store.h"
#include "platform/log/log.h"
#include "platform/variant/overloaded.h"
#include "strings/strings.h"

namespace mail::app {
namespace {

using orvo::accounts::SyncState;
using state::StatusKind;

constexpr std::string_view target = "mail::app";

// The kind of request an event can answer.
engine::RequestKind kind_of_event(const engine::EngineEvent& event) {
  // Connected and FoldersListed both answer a Connect request, while alerts, failures and Finished
  // carry their request kind themselves.
  return std::visit(orvo::Overloaded{[](const engine::event::Connected&) { return engine::RequestKind::Connect; },
                               [](const engine::event::FoldersListed&) { return engine::RequestKind::Connect; },
                               [](const engine::event::MessagesFetched&) { return engine::RequestKind::Sync; },
                               [](const engine::event::Sent&) { return engine::RequestKind::Send; },
                               [](const engine::event::SignedIn&) { return engine::RequestKind::OAuthSignIn; },
                               [](const engine::event::ServerAlert& alert) { return alert.kind; },
                               [](const engine::event::Failed& failed) { return failed.kind; },
                               [](const engine::event::Finished& finished) { return finished.kind; }},
                    event);
}

bool blank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// Fetched messages enter the store with the user's decisions already on them, so the
// rest of the store needs no second look; the folder on screen gets a selection if
// it had none.
void take_fetched(engine::event::MessagesFetched& fetched, state::MailState& state, orvo::storage::Document& document) {
  for (message::MessageRecord& record : fetched.messages) {
    // doc::receive may yield nothing, and then the record is dropped and never reaches the store.
    if (auto received = doc::receive(document, std::move(record))) state.store.insert(std::move(*received));
  }
  // Selection is repaired only when the fetch was for the folder on screen and nothing is
  // selected, so an existing selection is not moved.
  if (fetched.folder == state.current_folder && !state.selected) state.repair_selection();
}

// Every entry for the address learns which folders its server has.
void keep_server_mailboxes(const engine::event::FoldersListed& listed, state::MailState& state) {
  for (state::AccountEntry& account : state.accounts) {
    if (account.config.email == listed.email) account.server_mailboxes = listed.mailboxes;
  }
}

std::string fetched_status(const engine::event::MessagesFetched& fetched) {
  return strings::format("mail-status-synced", {{"count", std::to_string(fetched.messages.size())},
                                                {"folder", std::string(message::display_name(fetched.folder))}});
}

std::string alert_status(const engine::event::ServerAlert& alert) { return "Server alert: " + alert.text; }

}  // namespace

EngineLink::EngineLink(std::optional<engine::EngineHandle> handle,
                       const std::optional<std::filesystem::path>& config_folder)
    : handle_(std::move(handle)) {
  // Without a config folder there is no reporter, and report then does nothing.
  if (config_folder) reporter_.emplace(*config_folder);
}

std::optional<engine::RequestId> EngineLink::send(engine::EngineRequest request, state::MailState& state) {
  if (!handle_) return std::nullopt;
  const engine::RequestId id = engine::id_of(request);
  // Kind and account are read before the request is moved into the channel.
  Pending pending{engine::kind_of(request), engine::account_of(request)};
  if (!handle_->requests.send(std::move(request))) {
    state.set_status("Mail worker is unavailable", StatusKind::Unavailable);
    return std::nullopt;
  }
  // Only Sync requests report Started here; connecting accounts report it when Connected arrives.
  if (pending.kind == engine::RequestKind::Sync) report(pending.account, SyncState::Started);
  pending_.emplace(id, std::move(pending));
  return id;
}

bool EngineLink::apply_arrived_events(state::MailState& state, orvo::storage::Document& document) {
  if (!handle_) return false;
  std::vector<engine::EngineEvent> events = handle_->events.drain();
  for (engine::EngineEvent& event : events) {
    const engine::RequestId id = engine::id_of(event);
    const auto pending = pending_.find(id);
    // Events with an unknown id, or whose kind differs from the pending request's, are logged and
    // skipped.
    if (pending == pending_.end() || kind_of_event(event) != pending->second.kind) {
      orvo::log::warn(target, "mail: ignoring unmatched or wrong-kind engine event", {{"request_id", id.to_string()}});
      continue;
    }
    apply(event, pending->second, state, document);
    // Only Finished ends a request; later events with that id are then skipped as unmatched.
    if (std::holds_alternative<engine::event::Finished>(event)) pending_.erase(pending);
  }
  // State is marked changed whenever anything was drained, even if every event was skipped.
  if (!events.empty()) state.changed = true;
  return !events.empty();
}

void EngineLink::apply(engine::EngineEvent& event, Pending& pending, state::MailState& state,
                       orvo::storage::Document& document) {
  std::visit(
      orvo::Overloaded{
          [&](const engine::event::Connected& connected) {
            state.set_status("Connected " + connected.email, StatusKind::Success);
            report(connected.email, SyncState::Started);
          },
          [&](const engine::event::FoldersListed& listed) {
            orvo::log::info(target, "mail: server folders listed", {{"count", std::to_string(listed.folders.size())}});
            keep_server_mailboxes(listed, state);
          },
          [&](engine::event::MessagesFetched& fetched) {
            state.set_status(fetched_status(fetched), StatusKind::Success);
            take_fetched(fetched, state, document);
            finish_fetch(fetched.id, std::nullopt);
            report(fetched.email, SyncState::Succeeded);
          },
          [&](const engine::event::Sent& sent) {
            state.set_status(fmt::format("Delivered ({} bytes)", sent.bytes), StatusKind::Success);
            finish_send(sent.id, true);
          },
          [&](const engine::event::SignedIn& signed_in) {
            state.set_status("Signed in as " + signed_in.account_key, StatusKind::Success);
            report(signed_in.account_key, SyncState::Succeeded);
          },
          [&](const engine::event::ServerAlert& alert) {
            // Kept on the pending entry, which lives until Finished, so a later failure of the
            // same request can show it too.
            pending.alert = alert_status(alert);
            state.set_status(*pending.alert, StatusKind::Info);
          },
          [&](const engine::event::Failed& failed) {
            // The alert the server sent along stays in sight beside the failure.
            const std::string alert = pending.alert ? " \u00b7 " + *pending.alert : "";
            // Operation "fetch", error "timeout" and an earlier alert "X" show "fetch: timeout ·
            // Server alert: X".
            state.set_status(failed.operation + ": " + failed.error + alert, StatusKind::Failure);
            // Only Sync and Send failures settle a watched outcome; the watched fetch gets the
            // status text without the alert.
            if (failed.kind == engine::RequestKind::Sync) finish_fetch(failed.id, failed.operation + ": " + failed.error);
            if (failed.kind == engine::RequestKind::Send) finish_send(failed.id, false);
            // Failures report to the account recorded at send time, with a sync state chosen from
            // the error.
            report(pending.account, sync_state_for_failure(failed.error));
          },
          [](const engine::event::Finished&) {},
      },
      event);
}

std::optional<std::optional<std::string>> EngineLink::take_fetch_outcome(const engine::RequestId& id) {
  const auto found = watched_fetches_.find(id);
  // No outcome while the fetch is unwatched or not yet ended; the watch entry stays until an
  // outcome is taken.
  if (found == watched_fetches_.end() || !found->second) return std::nullopt;
  // An engaged outer value means the fetch ended; its inner value is empty on success and holds
  // the error on failure.
  std::optional<std::optional<std::string>> outcome = std::move(found->second);
  watched_fetches_.erase(found);
  return outcome;
}

void EngineLink::finish_fetch(const engine::RequestId& id, std::optional<std::string> error) {
  if (const auto watched = watched_fetches_.find(id); watched != watched_fetches_.end()) watched->second = std::move(error);
}

std::optional<bool> EngineLink::take_send_outcome() {
  // Returns nothing until the watched send has ended, then clears the watch so its outcome is
  // taken only once.
  if (!watched_send_ || !watched_send_->delivered) return std::nullopt;
  return std::exchange(watched_send_, std::nullopt)->delivered;
}

void EngineLink::finish_send(const engine::RequestId& id, bool delivered) {
  // A send that ends after a later watch_send replaced it has a different id and is ignored.
  if (watched_send_ && watched_send_->id == id) watched_send_->delivered = delivered;
}

void EngineLink::report(const std::string& account, SyncState sync_state) const {
  // No reporter or a blank account means nothing is written; a failed write is logged, not
  // returned.
  if (!reporter_ || blank(account)) return;
  if (auto reported = reporter_->report(account, sync_state); !reported) {
    orvo::log::warn(target, "mail: could not persist sync status", {{"error", reported.error()}, {"account", account}});
  }
}

}  // namespace mail::app
