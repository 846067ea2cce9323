/*
 * Tests the account files, each in a fresh temporary folder. These are AccountStore's account
 * list, SecretVault's owner-only secrets file, AccountSyncReporter's per-address status files and
 * config_root's choice of folder. The tests cover round trips, damaged and special files, and file
 * and folder permissions. They also cover vault updates from two threads and error messages that
 * name a position without quoting secrets.
 */
#include "platform/accounts/account_store.h"
#include "platform/accounts/config_root.h"
#include "platform/accounts/secret_vault.h"
#include "platform/accounts/sync_reporter.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <thread>

#include "platform/accounts/json_file.h"
#include "platform/log/log.h"
#include "platform/storage/temp_folder.h"

namespace orvo::accounts {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Most accounts here use this type; a calendar account shows that list() filters by type.
const AccountTypeId email = AccountTypeId::from("email");

void write_file(const std::filesystem::path& path, std::string_view text) {
  // Creates or truncates the file; write errors are not checked.
  std::ofstream(path) << text;
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream file(path);
  // Reads the whole file; a missing file yields an empty string.
  return {std::istreambuf_iterator<char>(file), {}};
}

class AccountStoreTest : public ::testing::Test {
 protected:
  // TempFolder removes its folder when destroyed, so each test starts with an empty folder.
  storage::TempFolder folder_ = *storage::TempFolder::create("orvo-accounts-test-");
  std::filesystem::path dir() const { return folder_.path(); }
};

// A folder without either file is not an error: the store loads empty and the vault opens with no
// secrets.
TEST_F(AccountStoreTest, MissingFilesAreEmpty) {
  const auto store = AccountStore::load_in(dir());
  ASSERT_TRUE(store.has_value());
  EXPECT_TRUE(store->list(email).empty());
  EXPECT_FALSE(store->active_id(email).has_value());
  const auto vault = SecretVault::open_in(dir());
  ASSERT_TRUE(vault.has_value());
  EXPECT_FALSE(vault->get({"a@example.org"}).has_value());
}

TEST_F(AccountStoreTest, SavedAccountsComeBackInOrderWithTheActiveOne) {
  AccountStore store;
  store.upsert({.id = {"b@example.org"}, .type = email, .label = "B", .settings = {{"x", 1}}});
  store.upsert({.id = {"a@example.org"}, .type = email, .label = "A", .disabled = true});
  store.upsert({.id = {"other"}, .type = AccountTypeId::from("calendar"), .label = "C"});
  // Upserting an existing id replaces that entry where it stands, so B stays ahead of A.
  store.upsert({.id = {"b@example.org"}, .type = email, .label = "B2"});
  store.set_active(email, {"a@example.org"});
  ASSERT_TRUE(store.save_in(dir()).has_value());

  const auto loaded = AccountStore::load_in(dir());
  ASSERT_TRUE(loaded.has_value());
  const auto accounts = loaded->list(email);
  ASSERT_EQ(accounts.size(), 2u);
  EXPECT_EQ(accounts[0].label, "B2");  // replaced in place
  EXPECT_EQ(accounts[1].id.display(), "a@example.org");
  EXPECT_TRUE(accounts[1].disabled);
  EXPECT_EQ(loaded->active_id(email)->value, "a@example.org");

  // The copy lets remove() be checked without touching the loaded store; removing the active
  // account clears the active id.
  AccountStore changed = *loaded;
  changed.remove({"a@example.org"});
  EXPECT_FALSE(changed.active_id(email).has_value());
}

TEST_F(AccountStoreTest, DamagedFilesAreErrorsAndStayUntouched) {
  // The cases are bad syntax, a non-object top level, an id of the wrong type and a duplicated
  // key; all are rejected.
  for (std::string_view damaged : {"{not json", "[]", R"({"accounts":[{"id":1}]})",
                                   R"({"accounts":[],"accounts":[]})"}) {
    SCOPED_TRACE(damaged);
    write_file(dir() / AccountStore::file_name, damaged);
    write_file(dir() / SecretVault::file_name, damaged);
    EXPECT_FALSE(AccountStore::load_in(dir()).has_value());
    EXPECT_FALSE(SecretVault::open_in(dir()).has_value());
    // A failed load leaves the file's bytes as they were.
    EXPECT_EQ(read_file(dir() / AccountStore::file_name), damaged);
  }
}

TEST_F(AccountStoreTest, VaultKeepsOneSecretPerIdInAnOwnerOnlyFile) {
  // The nested folder does not exist yet; try_save creates it along with the file.
  auto vault = *SecretVault::open_in(dir() / "nested");
  vault.put({"a"}, "first");
  vault.put({"a"}, "second");
  vault.put({"b"}, "other");
  vault.remove({"b"});
  ASSERT_TRUE(vault.try_save().has_value());

  const auto status = std::filesystem::status(dir() / "nested" / SecretVault::file_name);
  // Masking with perms::all drops any bits beyond the nine read, write and execute bits.
  EXPECT_EQ(status.permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  const auto reopened = SecretVault::open_in(dir() / "nested");
  EXPECT_EQ(reopened->get({"a"}), "second");
  EXPECT_FALSE(reopened->get({"b"}).has_value());
}

TEST_F(AccountStoreTest, VaultUpdatesFromTwoThreadsKeepEachOthersSecrets) {
  constexpr int per_writer = 40;
  const auto write_many = [&](std::string writer) {
    for (int n = 0; n < per_writer; ++n) {
      const std::string id = writer + std::to_string(n);
      // ASSERT_TRUE here returns only from the lambda, and the writer threads keep going.
      ASSERT_TRUE(SecretVault::update_in(dir(), [&](SecretVault& vault) { vault.put({id}, "secret"); }).has_value());
    }
  };
  {
    // Both jthreads join when this block closes, before the vault is reread. All 80 ids must
    // survive, so neither writer's update drops the other's.
    std::jthread engine(write_many, "engine-");
    std::jthread window(write_many, "window-");
  }
  const auto vault = *SecretVault::open_in(dir());
  for (const char* writer : {"engine-", "window-"}) {
    for (int n = 0; n < per_writer; ++n) {
      EXPECT_TRUE(vault.get({writer + std::to_string(n)}).has_value()) << writer << n;
    }
  }
}

TEST_F(AccountStoreTest, SyncStatusFilesStayInTheirFolderWhateverTheAddress) {
  const AccountSyncReporter reporter(dir());
  EXPECT_EQ(reporter.status_path("you@example.org").filename(), "you@example.org.json");
  // An address with "../" still maps to a file inside sync-status.
  EXPECT_EQ(reporter.status_path("../../etc/passwd").parent_path(), dir() / "sync-status");
  // A leading dot is written as %2E, so the status file is never a hidden dotfile.
  EXPECT_EQ(reporter.status_path(".hidden").filename(), "%2Ehidden.json");
  ASSERT_TRUE(reporter.needs_authentication("you@example.org").has_value());
  const auto json = nlohmann::json::parse(read_file(reporter.status_path("you@example.org")));
  EXPECT_EQ(json["state"], "needs_authentication");
  EXPECT_EQ(json["account"], "you@example.org");
}

TEST_F(AccountStoreTest, ADamagedVaultNamesThePlaceButNeverTheSecret) {
  const auto path = dir() / SecretVault::file_name;
  const struct {
    std::string_view text;
    std::string_view place;
  } cases[] = {
      {"{\"secrets\":{\"me@example.org\":\"hunter2", "line 1, column 37"},
      {"{\n  \"secrets\": {\"me@example.org\": hunter2}\n}", "line 2, column 33"},
      {"{\"secrets\":{\"me@example.org\":\"hunter2\tx\"}}", "line 1, column 38"},
  };
  for (const auto& [text, place] : cases) {
    SCOPED_TRACE(text);
    write_file(path, text);
    const auto vault = SecretVault::open_in(dir());
    ASSERT_FALSE(vault.has_value());
    EXPECT_EQ(vault.error(), path.string() + ": parse error at " + std::string(place) + ": not valid JSON");
    EXPECT_THAT(vault.error(), Not(HasSubstr("hunter2")));
  }
}

TEST_F(AccountStoreTest, WritesOnlyOwnerOnlyFilesInOwnerOnlyFolders) {
  // Neither "home" nor "orvo-mail" exists yet; the save creates both.
  const auto config = dir() / "home" / "orvo-mail";
  AccountStore store;
  store.upsert({.id = {"a@example.org"}, .type = email, .label = "A"});
  ASSERT_TRUE(store.save_in(config).has_value());
  auto vault = *SecretVault::open_in(config);
  vault.put({"a@example.org"}, "secret");
  ASSERT_TRUE(vault.try_save().has_value());
  const AccountSyncReporter reporter(config);
  ASSERT_TRUE(reporter.succeeded("a@example.org").has_value());

  using std::filesystem::perms;
  // Every folder the code creates, including the reporter's sync-status, must be exactly 0700.
  for (const auto& folder : {dir() / "home", config, config / "sync-status"}) {
    EXPECT_EQ(std::filesystem::status(folder).permissions(), perms::owner_all) << folder;
  }
  for (const auto& file : {config / AccountStore::file_name, config / SecretVault::file_name,
                           reporter.status_path("a@example.org")}) {
    EXPECT_EQ(std::filesystem::status(file).permissions(), perms::owner_read | perms::owner_write) << file;
  }
}

TEST_F(AccountStoreTest, AVaultOthersCanReadIsMadeOwnerOnlyWithAWarning) {
  const auto path = dir() / SecretVault::file_name;
  write_file(path, R"({"secrets":{"a":"secret"}})");
  // 0644 lets group and others read the vault.
  std::filesystem::permissions(path, std::filesystem::perms(0644));
  // Captures log output while it lives, so the warning can be checked.
  const log::Capture capture;
  const auto vault = SecretVault::open_in(dir());
  ASSERT_TRUE(vault.has_value());
  EXPECT_EQ(vault->get({"a"}), "secret");
  EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0600));
  EXPECT_TRUE(
      capture.contains(log::Level::Warn, "accounts: the secret vault was readable by others; making it owner-only"));
}

// The error of loading whichever of the two files `name` is.
std::string load_error(const std::filesystem::path& folder, std::string_view name) {
  // An empty string means the file loaded; the name picks which loader runs.
  if (name == AccountStore::file_name) {
    auto store = AccountStore::load_in(folder);
    return store ? "" : store.error();
  }
  auto vault = SecretVault::open_in(folder);
  return vault ? "" : vault.error();
}

// Loads on a thread of its own, so that a read that blocks fails the test instead
// of hanging it; a blocked named pipe is then given a writer so the thread can be joined.
std::string load_error_without_hanging(const std::filesystem::path& folder, std::string_view name) {
  std::promise<std::string> promise;
  std::future<std::string> error = promise.get_future();
  std::thread loader([&] { promise.set_value(load_error(folder, name)); });
  // After 60 seconds, the path is opened for writing without blocking. This gives a loader stuck
  // opening a named pipe a writer, so its open returns and the thread can end.
  if (error.wait_for(std::chrono::seconds(60)) == std::future_status::timeout) {
    ADD_FAILURE() << "loading " << name << " did not return";
    ::close(::open((folder / name).c_str(), O_WRONLY | O_NONBLOCK));
  }
  // The join must come before returning, as the thread holds references to the promise, folder and
  // name.
  loader.join();
  return error.get();
}

TEST_F(AccountStoreTest, RefusesSpecialAndOversizedFilesWithoutWaiting) {
  const struct {
    const char* name;
    std::string_view file;
    std::function<void(const std::filesystem::path&)> make;
    std::string_view error;
  } cases[] = {
      {"a named pipe", AccountStore::file_name, [](const auto& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
       "it is not a regular file"},
      {"an endless device", SecretVault::file_name,
       [](const auto& path) { std::filesystem::create_symlink("/dev/zero", path); }, "it is not a regular file"},
      {"a folder", AccountStore::file_name, [](const auto& path) { std::filesystem::create_directory(path); },
       "it is not a regular file"},
      {"an oversized file", SecretVault::file_name,
       [](const auto& path) {
         write_file(path, "{}");
         // Grows the file to one byte over the limit, which the error reports as larger than 4 MB.
         std::filesystem::resize_file(path, max_settings_file_size + 1);
       },
       "it is larger than 4 MB"},
  };
  for (const auto& [name, file, make, error] : cases) {
    SCOPED_TRACE(name);
    const auto path = dir() / file;
    make(path);
    // Each case must fail with the path and reason and must not block; the helper fails the test
    // on a hang.
    EXPECT_EQ(load_error_without_hanging(dir(), file), "could not read " + path.string() + ": " + std::string(error));
    // Removing the pipe, link, folder or file lets the next case create its own at the same path.
    std::filesystem::remove(path);
  }
}

TEST(ConfigRoot, FollowsXdgThenHome) {
  // getenv returns null for an unset variable, so each variable is saved as an empty string in
  // that case.
  const std::string saved_xdg = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
  const std::string saved_home = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::setenv("XDG_CONFIG_HOME", "/x", 1);
  ::setenv("HOME", "/h", 1);
  EXPECT_EQ(config_root(), std::filesystem::path("/x/orvo-mail"));
  ::setenv("XDG_CONFIG_HOME", "", 1);
  EXPECT_EQ(config_root(), std::filesystem::path("/h/.config/orvo-mail"));
  ::unsetenv("HOME");
  // With neither variable usable, there is no config root.
  EXPECT_FALSE(config_root().has_value());
  ::setenv("XDG_CONFIG_HOME", saved_xdg.c_str(), 1);
  ::setenv("HOME", saved_home.c_str(), 1);
}

}  // namespace
}  // namespace orvo::accounts
