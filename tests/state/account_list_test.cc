/*
 * Tests how mail accounts move between the shared account store, the secret vault and the
 * program's AccountList. Account settings go to and from JSON through settings_to_json and
 * settings_from_json, and passwords are kept out of that JSON. load_account_list reads the
 * mail-type accounts from a store and their secrets from a vault, and it skips accounts it cannot
 * read. save_account_list writes settings and secrets separately. It writes back only the one
 * password it is handed, so secrets that changed on disk since loading survive.
 */
#include "state/account_list.h"

#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/storage/temp_folder.h"
#include "state/stored_config_json.h"

namespace mail::state {
namespace {

using Json = nlohmann::ordered_json;
using orvo::accounts::Account;
using orvo::accounts::AccountTypeId;

// Builds valid stored settings for one address. The false argument leaves "collapsed" false, so
// tests that need collapsed rows set it on the entry instead.
Json settings(std::string email, engine::AuthKind auth = engine::AuthKind::Password) {
  engine::StoredConfig config{.display_name = "Ada", .email = std::move(email), .imap_host = "imap.example.org",
                              .smtp_host = "smtp.example.org", .username = "", .auth = auth};
  return settings_to_json(config, false);
}

// Stands in for an OAuth account's secret: the vault holds it as a JSON string rather than a plain
// password.
constexpr const char* tokens = R"({"access_token":"t"})";

// The dump compares exact text, so key order, the default ports (993 and 465) with TLS on, and the
// missing password key are all checked at once.
TEST(StoredSettings, KeysInOrderWithoutThePassword) {
  engine::StoredConfig config{.email = "a@example.org", .password = "secret"};
  config.auth = engine::AuthKind::OAuth;
  EXPECT_EQ(settings_to_json(config, true).dump(),
            R"({"display_name":"","email":"a@example.org","imap_host":"","imap_port":993,"imap_tls":true,)"
            R"("smtp_host":"","smtp_port":465,"smtp_tls":true,"username":"","auth":"OAuth","collapsed":true})");
}

// A missing "auth" falls back to Password and a missing "collapsed" to false, and an unknown key
// is ignored rather than rejected.
TEST(StoredSettings, OptionalKeysDefaultAndRequiredKeysAreRequired) {
  Json json = settings("a@example.org");
  json.erase("auth");
  json.erase("collapsed");
  json["unknown"] = 1;
  const auto read = settings_from_json(json);
  ASSERT_TRUE(read.has_value()) << read.error();
  EXPECT_EQ(read->config.auth, engine::AuthKind::Password);
  EXPECT_FALSE(read->collapsed);

  // Each of these keys is removed on its own from an otherwise valid object, and every one of
  // those objects must fail to read.
  for (const char* key : {"display_name", "email", "imap_host", "imap_port", "imap_tls", "smtp_host", "smtp_port",
                          "smtp_tls", "username"}) {
    Json missing = settings("a@example.org");
    missing.erase(key);
    EXPECT_FALSE(settings_from_json(missing).has_value()) << key;
  }
  Json bad_port = settings("a@example.org");
  // One above the largest TCP port, so range checking is exercised rather than type checking.
  bad_port["imap_port"] = 65536;
  EXPECT_FALSE(settings_from_json(bad_port).has_value());
}

// The store holds five accounts: a readable one, one with only an email key, a disabled one, a
// calendar account and an OAuth one. Only the three readable mail accounts should reach the list.
TEST(AccountList, SkipsUnreadableAccountsAndFindsTheActiveOne) {
  orvo::accounts::AccountStore store;
  const auto email = AccountTypeId::from(mail_account_type);
  store.upsert({.id = {"a@example.org"}, .type = email, .settings = settings("a@example.org")});
  store.upsert({.id = {"broken"}, .type = email, .settings = Json{{"email", "x"}}});
  store.upsert({.id = {"b@example.org"}, .type = email, .settings = settings("b@example.org"), .disabled = true});
  store.upsert({.id = {"cal"}, .type = AccountTypeId::from("calendar"), .settings = settings("c@example.org")});
  store.upsert({.id = {"o@gmail.com"}, .type = email, .settings = settings("o@gmail.com", engine::AuthKind::OAuth)});
  store.set_active(email, {"b@example.org"});
  // The vault is never saved here, so its puts exist only in memory and the missing folder is not
  // touched on disk.
  auto vault = *orvo::accounts::SecretVault::open_in("/nonexistent-orvo-test");
  vault.put({"b@example.org"}, "pw");
  vault.put({"o@gmail.com"}, tokens);

  orvo::log::Capture log;
  const AccountList list = load_account_list(store, &vault);
  // The broken account is dropped and the calendar one belongs to another type. That leaves a, b
  // and o, in store order, with disabled b kept.
  ASSERT_EQ(list.entries.size(), 3u);
  EXPECT_EQ(list.entries[0].id, "a@example.org");
  // a has no vault entry, so its password comes back empty rather than failing the load.
  EXPECT_EQ(list.entries[0].config.password, "");
  EXPECT_EQ(list.entries[1].config.password, "pw");
  EXPECT_TRUE(list.entries[1].disabled);
  EXPECT_EQ(list.entries[2].config.password, "") << "an OAuth account's tokens are no password";
  // b was third in the store but is second once the broken account is skipped. The active index
  // therefore counts positions in the loaded list, not in the store.
  EXPECT_EQ(list.active, 1u);
  EXPECT_TRUE(log.contains(orvo::log::Level::Warn, "mail: skipping an account whose settings cannot be read"));
}

// Sets up a store with a mail account that the list no longer holds and a calendar account. The
// vault holds secrets for the dropped account and for the OAuth one.
TEST(AccountList, SavingWritesSettingsAndSecretsApartAndDropsRemovedAccounts) {
  auto folder = *orvo::storage::TempFolder::create("orvo-account-list-test-");
  orvo::accounts::AccountStore existing;
  const auto email = AccountTypeId::from(mail_account_type);
  existing.upsert({.id = {"gone@example.org"}, .type = email, .settings = settings("gone@example.org")});
  existing.upsert({.id = {"cal"}, .type = AccountTypeId::from("calendar")});
  ASSERT_TRUE(existing.save_in(folder.path()).has_value());
  auto vault = *orvo::accounts::SecretVault::open_in(folder.path());
  vault.put({"gone@example.org"}, "old");
  vault.put({"oauth@example.org"}, tokens);
  ASSERT_TRUE(vault.try_save().has_value());

  AccountEntry password{.id = "a@example.org", .config = {.email = "a@example.org", .password = "pw"}, .collapsed = true};
  AccountEntry oauth{.id = "oauth@example.org", .config = {.email = "oauth@example.org"}};
  oauth.config.auth = engine::AuthKind::OAuth;
  // The second field makes the OAuth entry active. Only a's password is passed as saved, so the
  // OAuth tokens already in the vault have to survive untouched.
  ASSERT_TRUE(save_account_list(folder.path(), {{password, oauth}, 1}, SavedPassword{"a@example.org", "pw"}).has_value());

  const auto store = *orvo::accounts::AccountStore::load_in(folder.path());
  const auto saved_vault = *orvo::accounts::SecretVault::open_in(folder.path());
  const AccountList reloaded = load_account_list(store, &saved_vault);
  ASSERT_EQ(reloaded.entries.size(), 2u);
  EXPECT_EQ(reloaded.active, 1u);
  EXPECT_TRUE(reloaded.entries[0].collapsed);
  EXPECT_EQ(reloaded.entries[0].config.password, "pw");
  // Settings and secrets stay apart: the password reached the vault but never the settings JSON.
  EXPECT_FALSE(store.list(email)[0].settings.contains("password"));
  EXPECT_EQ(saved_vault.get({"oauth@example.org"}), tokens);
  // Dropping an account from the list also deletes its secret.
  EXPECT_FALSE(saved_vault.get({"gone@example.org"}).has_value());
  EXPECT_EQ(store.list(AccountTypeId::from("calendar")).size(), 1u);  // other programs' accounts stay
  // With no folder, saving is expected to succeed even though there is nowhere to write.
  EXPECT_TRUE(save_account_list(std::nullopt, reloaded, SavedPassword{"a@example.org", "other"}).has_value());
}

// The engine replaces an OAuth account's tokens whenever it refreshes them, and a
// provider that hands out a new refresh token retires the old one: a list that wrote
// back the secrets it read at the start would sign the account out.
TEST(AccountList, SavingWritesOnlyTheSecretItWasGiven) {
  auto folder = *orvo::storage::TempFolder::create("orvo-account-list-test-");
  AccountEntry password{.id = "a@example.org", .config = {.email = "a@example.org", .password = "read-at-start"}};
  AccountEntry oauth{.id = "o@gmail.com", .config = {.email = "o@gmail.com"}};
  oauth.config.auth = engine::AuthKind::OAuth;
  // The list holds a stale password read at startup. Each case rewrites the vault first to mimic
  // changes made since then.
  const AccountList list{{password, oauth}, 0};
  const struct {
    const char* name;
    std::optional<SavedPassword> saved;
    std::optional<std::string> password_secret;
  } cases[] = {
      {"nothing saved", std::nullopt, "changed-since"},
      {"a new password", SavedPassword{"a@example.org", "typed"}, "typed"},
      {"an empty password", SavedPassword{"a@example.org", ""}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The vault is rewritten and saved before each save call, so every case starts from the same
    // on-disk secrets.
    auto vault = *orvo::accounts::SecretVault::open_in(folder.path());
    vault.put({"a@example.org"}, "changed-since");
    vault.put({"o@gmail.com"}, R"({"access_token":"refreshed","refresh_token":"rotated"})");
    ASSERT_TRUE(vault.try_save().has_value());

    ASSERT_TRUE(save_account_list(folder.path(), list, c.saved).has_value());
    const auto saved = *orvo::accounts::SecretVault::open_in(folder.path());
    EXPECT_EQ(saved.get({"a@example.org"}), c.password_secret);
    EXPECT_EQ(saved.get({"o@gmail.com"}), R"({"access_token":"refreshed","refresh_token":"rotated"})");
  }
}

TEST(AccountList, ActiveDefaultsToTheFirst) {
  // An empty store with no vault still gives index 0, so a caller can index the list without
  // checking for a missing active account.
  EXPECT_EQ(load_account_list({}, nullptr).active, 0u);
}

}  // namespace
}  // namespace mail::state
