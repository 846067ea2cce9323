/*
 * Builds the app's root widget for either a normal start or a named scene. A normal start reads
 * the accounts under the configuration root, goes on with an empty store when the store cannot be
 * read, and starts the engine. A scene start uses the sample mailbox or an empty first-run state,
 * a temporary local-state folder and no engine, then lets apply_scene_setup shape it.
 */
#include "app/root_factories.h"

#include "app/mail_app.h"
#include "app/scene_setup.h"
#include "app/scenes.h"
#include "app/setup_services.h"
#include "engine/sample_mailbox.h"
#include "engine/start_engine.h"
#include "message/message_date.h"
#include "platform/accounts/config_root.h"
#include "platform/log/log.h"
#include "platform/ui/ui_waker.h"
#include "state/account_list.h"
#include "state/local_preferences.h"

namespace mail::app {
namespace {

constexpr std::string_view target = "mail::app";

struct UserAccounts {
  state::AccountList list;
  std::optional<std::string> warning;  // a file that could not be read, and was left as it is
};

UserAccounts load_user_accounts(const std::optional<std::filesystem::path>& root) {
  UserAccounts accounts;
  // Only the first unreadable file becomes the warning, and only when there is a configuration
  // root to name it under.
  auto unreadable = [&](std::string_view file) {
    if (!accounts.warning && root) accounts.warning = state::unreadable_accounts_warning(*root / file);
  };
  auto store = orvo::accounts::AccountStore::load();
  if (!store) {
    orvo::log::warn(target, "mail: could not load the account store", {{"error", store.error()}});
    unreadable(orvo::accounts::AccountStore::file_name);
    // An empty store takes the failed one's place, so the account list can still be built.
    store = orvo::accounts::AccountStore();
  }
  auto vault = orvo::accounts::SecretVault::open();
  if (!vault) {
    orvo::log::warn(target, "mail: could not open the secret vault", {{"error", vault.error()}});
    unreadable(orvo::accounts::SecretVault::file_name);
  }
  // Without a vault the list is built from the store alone, passing a null vault pointer.
  accounts.list = state::load_account_list(*store, vault ? &*vault : nullptr);
  return accounts;
}

std::vector<state::AccountEntry> entries_for(std::vector<engine::AccountConfig> accounts) {
  std::vector<state::AccountEntry> entries;
  // Each entry's id is the account's email address; the configs are moved out of the by-value
  // vector.
  for (engine::AccountConfig& config : accounts) entries.push_back({.id = config.email, .config = std::move(config)});
  return entries;
}

std::shared_ptr<state::MailState> sample_state() {
  engine::SampleMailbox sample = engine::sample_mailbox();
  auto state = std::make_shared<state::MailState>(entries_for(std::move(sample.accounts)), 0,
                                                  orvo::ui::ImageStore::create(), engine::sample_clock_minutes);
  for (message::MessageRecord& record : sample.messages) state->store.insert(std::move(record));
  // The selection is repaired once, after every sample message is in the store.
  state->repair_selection();
  return state;
}

std::shared_ptr<state::MailState> first_run_state() {
  return std::make_shared<state::MailState>(std::vector<state::AccountEntry>(), 0, orvo::ui::ImageStore::create(),
                                            engine::sample_clock_minutes);
}

LocalStateLocation scene_location() {
  // When no temporary folder can be made the scene still runs, with nothing kept locally.
  auto folder = orvo::storage::TempFolder::create("orvo-mail-sample-");
  if (!folder) {
    orvo::log::warn(target, "mail: scene runs without a local state folder", {{"error", folder.error()}});
    return LocalStateLocation::none();
  }
  return LocalStateLocation::owned(std::move(*folder));
}

}  // namespace

std::unique_ptr<orvo::ui::Widget> make_normal_root() {
  const auto root = orvo::accounts::config_root();
  UserAccounts accounts = load_user_accounts(root);
  auto state = std::make_shared<state::MailState>(std::move(accounts.list.entries), accounts.list.active,
                                                  orvo::ui::ImageStore::create(), message::current_minute());
  state->storage_warnings.accounts = std::move(accounts.warning);
  // Without a configuration root nothing is kept locally, and the engine is started with the same
  // absent root.
  return std::make_unique<MailApp>(std::move(state), root ? LocalStateLocation::at(*root) : LocalStateLocation::none(),
                                   engine::start_engine(root, state::load_message_size_limit(root), orvo::ui::wake_ui),
                                   live_setup_services());
}

std::unique_ptr<orvo::ui::Widget> make_scene_root(const orvo::ui::LaunchContext& context) {
  const std::string_view scene = requested_scene(context.scene);
  auto app = std::make_unique<MailApp>(scene == "firstrun" ? first_run_state() : sample_state(), scene_location(),
                                       std::nullopt);
  apply_scene_setup(*app, scene);
  return app;
}

}  // namespace mail::app
