/*
 * Moves the mail accounts between the account store and the secret vault kept in a folder. Loading
 * rebuilds entries from each account's JSON settings and, for password accounts, the vault's
 * password. Saving rewrites every mail-type account in list order, updates the vault, then saves
 * the store.
 */
#include "state/account_list.h"

#include <algorithm>

#include "platform/log/log.h"
#include "state/stored_config_json.h"

namespace mail::state {

AccountList load_account_list(const orvo::accounts::AccountStore& store, const orvo::accounts::SecretVault* vault) {
  const auto type = orvo::accounts::AccountTypeId::from(mail_account_type);
  AccountList list;
  for (const orvo::accounts::Account& account : store.list(type)) {
    auto settings = settings_from_json(account.settings);
    if (!settings) {
      orvo::log::warn("mail::app", "mail: skipping an account whose settings cannot be read",
                      {{"account", account.id.display()}, {"error", settings.error()}});
      continue;
    }
    AccountEntry entry{.id = account.id.value,
                       .config = std::move(settings->config),
                       .collapsed = settings->collapsed,
                       .disabled = account.disabled};
    // With no vault, or for an OAuth account, the password stays as the settings gave it; a vault
    // without an entry gives an empty password.
    if (vault != nullptr && entry.config.auth == engine::AuthKind::Password) {
      entry.config.password = vault->get(account.id).value_or("");
    }
    list.entries.push_back(std::move(entry));
  }
  // The index stays 0 when the store has no active account, or when that account was skipped as
  // unreadable.
  if (const auto active = store.active_id(type)) {
    const auto found = std::ranges::find(list.entries, active->value, &AccountEntry::id);
    if (found != list.entries.end()) list.active = static_cast<std::size_t>(found - list.entries.begin());
  }
  return list;
}

namespace {

orvo::accounts::Account store_record(const AccountEntry& entry) {
  return {.id = {entry.id},
          .type = orvo::accounts::AccountTypeId::from(mail_account_type),
          .label = account_label(entry),
          .settings = settings_to_json(entry.config, entry.collapsed),
          .disabled = entry.disabled};
}

void change_secrets(orvo::accounts::SecretVault& vault, const std::vector<orvo::accounts::AccountId>& gone,
                    const std::optional<SavedPassword>& saved_password) {
  // Secrets of accounts that left the list go first; then the one saved password is put, or
  // removed when empty.
  for (const orvo::accounts::AccountId& id : gone) vault.remove(id);
  if (!saved_password) return;
  if (saved_password->password.empty()) {
    vault.remove({saved_password->account_id});
  } else {
    vault.put({saved_password->account_id}, saved_password->password);
  }
}

}  // namespace

std::expected<void, std::string> save_account_list(const std::optional<std::filesystem::path>& folder,
                                                   const AccountList& list,
                                                   const std::optional<SavedPassword>& saved_password) {
  // Without a folder this succeeds without writing anything.
  if (!folder) return {};
  auto store = orvo::accounts::AccountStore::load_in(*folder);
  if (!store) return std::unexpected(store.error());
  const auto type = orvo::accounts::AccountTypeId::from(mail_account_type);
  // Every mail account is written afresh, so that the store keeps the list's order,
  // also for an account whose address, and with it its id, has changed.
  std::vector<orvo::accounts::AccountId> gone;
  for (const orvo::accounts::Account& account : store->list(type)) {
    store->remove(account.id);
    // An id still in the list keeps its vault secret; only ids no entry carries count as gone.
    if (std::ranges::find(list.entries, account.id.value, &AccountEntry::id) == list.entries.end()) {
      gone.push_back(account.id);
    }
  }
  for (const AccountEntry& entry : list.entries) store->upsert(store_record(entry));
  // An empty list or an out-of-range index sets no active account.
  if (list.active < list.entries.size()) store->set_active(type, {list.entries[list.active].id});
  const auto secrets_saved = orvo::accounts::SecretVault::update_in(
      *folder, [&](orvo::accounts::SecretVault& vault) { change_secrets(vault, gone, saved_password); });
  // A vault error returns before the store is saved, so the store file keeps its old contents.
  if (!secrets_saved) return secrets_saved;
  return store->save_in(*folder);
}

}  // namespace mail::state
