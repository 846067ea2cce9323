/*
 * Runs the account setup sheet's behaviour apart from its drawing. Opening resets the form from a
 * stored config. Typing and focus changes feed the address step, which may start a provider
 * discovery. Saving runs the account rules and then a verification task. `poll` collects what both
 * tasks answered on each update. A verification answer is applied only while the form still reads
 * the settings that were tested, and a discovery answer is merged only while the typed address is
 * unchanged. A verified account is written through `save_account_list` before the window state
 * takes it; then a connect and an inbox sync are queued and the sheet closes.
 */
#include "setup/setup_sheet.h"

#include <utility>

#include "setup/account_list_edit.h"
#include "setup/address_step.h"
#include "setup/discovery_merge.h"
#include "setup/sign_in_provider.h"
#include "state/account_list.h"
#include "validate/account_rules.h"

namespace mail::setup {
namespace {

using state::StatusKind;

// Maps a rule failure to the form field the sheet marks; the trailing return covers a value
// outside the listed cases.
SetupField field_of(validate::ConfigField field) {
  switch (field) {
    case validate::ConfigField::email: return SetupField::Email;
    case validate::ConfigField::imap_host: return SetupField::ImapHost;
    case validate::ConfigField::smtp_host: return SetupField::SmtpHost;
    case validate::ConfigField::username: return SetupField::Username;
    case validate::ConfigField::imap_port: return SetupField::ImapPort;
    case validate::ConfigField::smtp_port: return SetupField::SmtpPort;
  }
  return SetupField::Email;
}

// The secret the sheet writes for the account it saves. An account that signs in through
// the browser keeps the tokens the engine has put in the vault.
std::optional<state::SavedPassword> typed_password(const state::AccountEntry& entry) {
  // With no SavedPassword, `save_account_list` leaves this account's vault secret, the engine's
  // tokens, as it is. A password account's typed password is put into the vault, or its secret is
  // removed when the password is empty.
  if (entry.config.auth == engine::AuthKind::OAuth) return std::nullopt;
  return state::SavedPassword{.account_id = entry.id, .password = entry.config.password};
}

// Serves both pending kinds, since each holds a `task` with `cancel()`. Resetting the slot means a
// late answer is never polled.
template <class T>
void cancel(std::optional<T>& pending) {
  if (pending) pending->task->cancel();
  pending.reset();
}

}  // namespace

void SetupSheet::open_for_adding() { open_with(SetupMode::adding(), blank_config()); }

void SetupSheet::open_for_editing(std::size_t index, const std::vector<state::AccountEntry>& accounts) {
  // An index past the list leaves the sheet as it was, open or closed.
  if (index >= accounts.size()) return;
  const state::AccountEntry& entry = accounts[index];
  open_with(SetupMode::editing(index), entry.config);
  // Set after `open_with`, because `open_with` clears the name.
  edited_name_ = entry.config.email.empty() ? state::account_label(entry) : entry.config.email;
}

void SetupSheet::open_with(SetupMode mode, const engine::StoredConfig& config) {
  // Both tasks are dropped before the form is replaced, so no answer lands in a form it was not
  // started for.
  drop_verification();
  drop_discovery();
  mode_ = mode;
  edited_name_.clear();
  form_ = SetupForm::showing(config);
  error_.reset();
  // Hides the field marks until the next save is refused.
  rules_shown_ = false;
  open_ = true;
  focus_ = SetupField::Email;
}

void SetupSheet::close() {
  // Mode and form stay as they were; only the tasks, the error and the focus go.
  drop_verification();
  drop_discovery();
  open_ = false;
  error_.reset();
  focus_.reset();
}

void SetupSheet::drop_verification() { cancel(verification_); }
void SetupSheet::drop_discovery() { cancel(discovery_); }

std::vector<SetupField> SetupSheet::fields_in_error() const {
  std::vector<SetupField> fields;
  // The rules run again on the current form at every call, so a mark disappears as soon as its
  // field is mended.
  if (!rules_shown_) return fields;
  for (const validate::RuleFailure& failure : validate::check_account_rules(read_form(form_))) {
    fields.push_back(field_of(failure.field));
  }
  return fields;
}

bool SetupSheet::set_text(SetupField field, std::string text) {
  if (!shown_for(field, form_.auth)) return false;
  form_[field] = std::move(text);
  // Typing looks the address up without discovery; discovery waits until the focus leaves the
  // field or `look_up_address` is called.
  if (field == SetupField::Email) run_address_step(false);
  return true;
}

void SetupSheet::set_focus(std::optional<SetupField> field) {
  if (field && !shown_for(*field, form_.auth)) return;
  // Only a move away from Email counts, including a move to no focus; refocusing Email or moving
  // between other fields starts no lookup.
  const bool leaves_address = focus_ == SetupField::Email && field != SetupField::Email;
  focus_ = field;
  if (leaves_address) run_address_step(true);
}

void SetupSheet::move_focus(bool backwards) { set_focus(next_focus(focus_, form_.auth, backwards)); }

void SetupSheet::press_enter(SetupHost& host) {
  if (!focus_) return;
  // Which field is last depends on the sign-in choice, since OAuth hides the password field.
  if (last_in_focus_order(*focus_, form_.auth)) {
    save(host);
  } else {
    move_focus(false);
  }
}

void SetupSheet::choose_auth(engine::AuthKind auth) {
  form_.auth = auth;
  keep_focus_shown();
}

// Signing in by OAuth takes the password field away, and the focus with it.
void SetupSheet::keep_focus_shown() {
  if (focus_ && !shown_for(*focus_, form_.auth)) focus_.reset();
}

// Hosts the user typed are never replaced: by the table, the guess or a discovery.
void SetupSheet::run_address_step(bool may_discover) {
  const std::string address = typed_address(form_);
  // A discovery started for an earlier address is stale, so it is cancelled before the form is
  // filled from the new one.
  if (discovery_ && discovery_->address != address) drop_discovery();
  const AddressOutcome outcome = fill_from_address(form_);
  keep_focus_shown();
  if (outcome == AddressOutcome::HostsTyped) drop_discovery();
  // After the earlier drop, any discovery still running is for this same address, so a second one
  // is never started for it.
  if (outcome == AddressOutcome::UnknownDomain && may_discover && !discovery_) start_discovery(address);
}

void SetupSheet::start_discovery(const std::string& address) {
  auto started = services_.discover(address);
  // On failure the error is shown and no discovery is pending, so a save in progress goes on with
  // the hosts as they are.
  if (!started) {
    error_ = "Couldn\u2019t start provider discovery: " + started.error();
    return;
  }
  // Keeps the address and the form as read now, for the merge once the answer comes.
  discovery_ = PendingLookup{address, read_form(form_), std::move(*started)};
}

// While a discovery runs the hosts may still change, so the user saves again once
// it has answered.
void SetupSheet::save(SetupHost& host) {
  // A save while a verification runs is ignored.
  if (verification_) return;
  run_address_step(true);
  // The address step may have just started a discovery; the save stops here and the user saves
  // again after it answers.
  if (discovery_) return;
  const engine::StoredConfig config = read_form(form_);
  const auto failures = validate::check_account_rules(config);
  if (!failures.empty()) {
    rules_shown_ = true;
    // The first failure's message goes through `apply`, which shows it both on the status line and
    // on the sheet.
    apply(host, std::unexpected(std::string(failures.front().message)), config);
    return;
  }
  start_verification(config);
}

void SetupSheet::start_verification(const engine::StoredConfig& config) {
  auto started = services_.verify(config);
  if (!started) {
    error_ = "Couldn\u2019t start account verification: " + started.error();
    return;
  }
  // The tested config is kept so that it can be compared with the form when the answer comes.
  verification_ = PendingVerification{config, std::move(*started)};
  error_.reset();
}

bool SetupSheet::poll(SetupHost& host) {
  // Both are polled on every call; the separate constants keep `||` from skipping discovery when
  // verification answered.
  const bool verified = poll_verification(host);
  const bool discovered = poll_discovery();
  return verified || discovered;
}

bool SetupSheet::poll_verification(SetupHost& host) {
  if (!verification_) return false;
  auto polled = verification_->task->poll();
  if (std::holds_alternative<orvo::thread::Pending>(polled)) return false;
  // The slot is emptied before applying, so `verifying()` is already false, and the task is
  // destroyed when `finished` goes.
  const PendingVerification finished = std::move(*std::exchange(verification_, std::nullopt));
  // Any non-pending answer that is not a VerificationResult becomes this failure.
  VerificationResult result = std::unexpected(std::string("Account verification ended without a result"));
  if (auto* answer = std::get_if<VerificationResult>(&polled)) result = std::move(*answer);
  // If the user edited, for example, the SMTP port while the check ran, the answer no longer
  // describes the form and is dropped.
  if (read_form(form_) == finished.config) {
    apply(host, result, finished.config);
  } else {
    error_ = "Account settings changed; verify them again before saving";
  }
  return true;
}

bool SetupSheet::poll_discovery() {
  if (!discovery_) return false;
  auto polled = discovery_->task->poll();
  if (std::holds_alternative<orvo::thread::Pending>(polled)) return false;
  const PendingLookup finished = std::move(*std::exchange(discovery_, std::nullopt));
  if (auto* found = std::get_if<DiscoveryResult>(&polled)) {
    // An answer for an address the user has since changed is dropped without a message.
    if (typed_address(form_) == finished.address) merge_discovery(form_, finished.config, *found, finished.address);
    keep_focus_shown();
  } else {
    // Only an answer that is not a DiscoveryResult reaches here.
    error_ = "Provider discovery ended without a result; enter server details manually";
  }
  return true;
}

void SetupSheet::apply(SetupHost& host, const VerificationResult& result, engine::StoredConfig config) {
  if (!result) {
    fail(host, result.error());
    return;
  }
  error_.reset();
  save_verified(host, std::move(config));
}

void SetupSheet::save_verified(SetupHost& host, engine::StoredConfig config) {
  state::MailState& state = host.state;
  // The new list is built apart from the window state. State takes it only after the write
  // succeeds, so a failed write leaves the accounts as they were and the sheet open with the
  // error.
  state::AccountList list = with_saved_account({state.accounts, state.current_account}, mode_, std::move(config));
  // The password written is that of the list's active entry.
  if (auto saved = state::save_account_list(host.folder, list, typed_password(list.entries[list.active])); !saved) {
    fail(host, "Couldn\u2019t save account: " + saved.error());
    return;
  }
  state.accounts = std::move(list.entries);
  state.current_account = list.active;
  state.changed = true;
  state.set_status("Account saved", StatusKind::Success);
  const engine::AccountConfig& account = state.accounts[list.active].config;
  // Connect is queued before the inbox sync, both for the account as now stored in state.
  state.queue(state::effect::Request{engine::request::Connect{engine::RequestId::generate(), account}});
  state.queue(state::effect::Request{
      engine::request::Sync{engine::RequestId::generate(), account, message::FolderKind::Inbox}});
  // Closing comes last, after the state holds the saved account.
  close();
}

void SetupSheet::remove(SetupHost& host) {
  // Removal applies only when the sheet is editing an existing entry.
  if (!mode_.edited) return;
  state::MailState& state = host.state;
  state::AccountList list = without_account({state.accounts, state.current_account}, *mode_.edited);
  // No password is written; the removed account's secrets go through the gone list in
  // `save_account_list`.
  if (auto saved = state::save_account_list(host.folder, list, std::nullopt); !saved) {
    fail(host, "Couldn\u2019t remove account: " + saved.error());
    return;
  }
  state.accounts = std::move(list.entries);
  state.current_account = list.active;
  state.set_status("Account removed", StatusKind::Success);
  state.switch_folder(message::FolderKind::Inbox);
  close();
}

void SetupSheet::fail(SetupHost& host, std::string message) {
  host.state.set_status(message, StatusKind::Failure);
  error_ = std::move(message);
}

// The engine runs the sign-in itself; the sheet only checks that it can.
void SetupSheet::sign_in(SetupHost& host) {
  const std::string address = typed_address(form_);
  const auto provider = oauth_provider_of(address);
  // No provider for the address, for example one without an "@"; the status line says so.
  if (!provider) {
    host.state.set_status("Enter a Gmail or Outlook address to sign in", StatusKind::Refusal);
    return;
  }
  const std::string name(provider_name(*provider));
  // Not available: the sheet offers the Password choice instead.
  if (!sign_in_available(*provider)) {
    error_ = name + " sign-in isn\u2019t available here yet. Choose Password to continue with an app password.";
    return;
  }
  if (!host.engine_running) {
    host.state.set_status("Sign-in isn't available in this mode", StatusKind::Unavailable);
    return;
  }
  // The typed address serves as both the account key and the login hint.
  host.state.queue(state::effect::Request{engine::request::OAuthSignIn{
      .id = engine::RequestId::generate(), .account_key = address, .login_hint = address, .provider = *provider}});
  error_.reset();
  host.state.set_status("Opening " + name + " sign-in in your browser\u2026", StatusKind::Progress);
}

}  // namespace mail::setup
