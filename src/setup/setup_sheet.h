#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/account_config.h"
#include "setup/pending_task.h"
#include "setup/setup_field.h"
#include "setup/setup_form.h"
#include "setup/setup_mode.h"
#include "state/mail_state.h"

namespace mail::setup {

// What the sheet changes when it saves, removes or signs in: the window's state
// (accounts, status line, requests for the engine) and the folder the account store
// and vault live in (none: nothing is written, and saving still succeeds).
struct SetupHost {
  state::MailState& state;
  const std::optional<std::filesystem::path>& folder;
  bool engine_running = false;
};

// The account setup sheet without its drawing: the form, the address step, provider
// discovery and verification on their own threads, and what a verified account or a
// removal does to the account list. Everything here runs on the user-interface thread.
class SetupSheet {
 public:
  explicit SetupSheet(SetupServices services) : services_(std::move(services)) {}

  void open_for_adding();
  // Ignored for an index past the list.
  void open_for_editing(std::size_t index, const std::vector<state::AccountEntry>& accounts);
  // Cancel, Escape, a press outside the sheet: whatever runs is dropped.
  void close();

  [[nodiscard]] bool is_open() const { return open_; }
  [[nodiscard]] SetupMode mode() const { return mode_; }
  // What the sheet calls the edited account: its address, else its label.
  [[nodiscard]] const std::string& edited_name() const { return edited_name_; }
  [[nodiscard]] const SetupForm& form() const { return form_; }
  [[nodiscard]] std::optional<SetupField> focus() const { return focus_; }
  [[nodiscard]] const std::optional<std::string>& error() const { return error_; }
  [[nodiscard]] bool verifying() const { return verification_.has_value(); }
  [[nodiscard]] bool discovering() const { return discovery_.has_value(); }
  // The fields the rules find fault with, once a save has been refused for them;
  // they follow the form as the user mends it.
  [[nodiscard]] std::vector<SetupField> fields_in_error() const;

  // The user's text for a field. False when the field takes no text now: the
  // password while signing in by OAuth. Typing an address looks it up.
  bool set_text(SetupField field, std::string text);
  // Leaving the address looks it up, and may start a discovery. A field that is not
  // shown cannot take the focus.
  void set_focus(std::optional<SetupField> field);
  void move_focus(bool backwards);
  // What the address tells, as when the focus leaves it: a discovery may start.
  void look_up_address() { run_address_step(true); }
  // The next field, or a save from the last one.
  void press_enter(SetupHost& host);

  void choose_auth(engine::AuthKind auth);
  void toggle_imap_tls() { set_imap_tls(form_, !form_.imap_tls); }
  void toggle_smtp_tls() { set_smtp_tls(form_, !form_.smtp_tls); }
  // A line for the sheet to show, as a failure would leave it.
  void show_error(std::string message) { error_ = std::move(message); }

  void save(SetupHost& host);
  void remove(SetupHost& host);
  void sign_in(SetupHost& host);
  // Takes what discovery and verification answered, on every update. True when
  // either answered.
  bool poll(SetupHost& host);

 private:
  // Opening and closing drop both tasks, so an answer always belongs to the sheet as
  // it is open now; what it checks is whether the form moved on meanwhile.
  struct PendingVerification {
    engine::StoredConfig config;  // the settings under test
    std::unique_ptr<PendingCheck> task;
  };
  struct PendingLookup {
    std::string address;
    engine::StoredConfig config;  // what the form read when the search began
    std::unique_ptr<PendingDiscovery> task;
  };

  void open_with(SetupMode mode, const engine::StoredConfig& config);
  void drop_verification();
  void drop_discovery();
  void keep_focus_shown();
  void run_address_step(bool may_discover);
  void start_discovery(const std::string& address);
  void start_verification(const engine::StoredConfig& config);
  bool poll_verification(SetupHost& host);
  bool poll_discovery();
  void apply(SetupHost& host, const VerificationResult& result, engine::StoredConfig config);
  void save_verified(SetupHost& host, engine::StoredConfig config);
  void fail(SetupHost& host, std::string message);

  SetupServices services_;
  bool open_ = false;
  SetupMode mode_;
  std::string edited_name_;
  SetupForm form_;
  std::optional<SetupField> focus_;
  std::optional<std::string> error_;
  bool rules_shown_ = false;
  std::optional<PendingVerification> verification_;
  std::optional<PendingLookup> discovery_;
};

}  // namespace mail::setup
