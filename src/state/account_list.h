#pragma once

#include <cstddef>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/accounts/account_store.h"
#include "platform/accounts/secret_vault.h"
#include "state/account_entry.h"

namespace mail::state {

inline constexpr std::string_view mail_account_type = "email";

struct AccountList {
  std::vector<AccountEntry> entries;
  std::size_t active = 0;
};

// Every mail account of the store whose settings can be read, in store order, with
// its password from the vault when there is one. An OAuth account's secret is its
// sign-in tokens, which the engine reads from the vault itself, so its password stays
// empty. Unreadable accounts are skipped with a warning. The active index is the
// store's active account, else 0.
AccountList load_account_list(const orvo::accounts::AccountStore& store, const orvo::accounts::SecretVault* vault);

// The password the user has just saved for one account: put into the vault, or, when
// empty, the account's secret removed.
struct SavedPassword {
  std::string account_id;
  std::string password;
};

// Writes the list to the account store and vault in `folder`: accounts of the mail
// type that left the list go with their secrets, every entry is written with its
// settings (never its password) in the list's order, and the active entry becomes the
// store's active account. The one secret written is `saved_password`: every other stays as the vault
// holds it, since the engine replaces an OAuth account's tokens whenever it refreshes
// them, and a copy from this list would put back a token the provider has retired.
// The vault is saved first, then the store; the first error is the result. Without a
// folder nothing is written.
std::expected<void, std::string> save_account_list(const std::optional<std::filesystem::path>& folder,
                                                   const AccountList& list,
                                                   const std::optional<SavedPassword>& saved_password);

}  // namespace mail::state
