#include "platform/accounts/secret_vault.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <system_error>

#include "platform/accounts/config_root.h"
#include "platform/accounts/json_file.h"
#include "platform/log/log.h"

namespace orvo::accounts {
namespace {

// A vault that others can read was written by something else or copied carelessly;
// its secrets are still worth protecting from here on. The mode is checked and
// changed on the opened file itself, never through a link to something else.
void make_private(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat status {};
  const bool too_open = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && (status.st_mode & (S_IRWXG | S_IRWXO));
  const bool repaired = too_open && ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
  const int error = errno;
  ::close(fd);
  if (!too_open) return;
  log::Fields fields{{"path", path.string()}};
  if (!repaired) fields.push_back({"error", std::generic_category().message(error)});
  log::warn("orvo::accounts", "accounts: the secret vault was readable by others; making it owner-only", fields);
}

// Serialises every update of the program's vaults; one lock for all folders keeps it
// simple, and updates are rare and short.
template <class Open>
std::expected<void, std::string> update_locked(Open open, const std::function<void(SecretVault&)>& change) {
  static std::mutex one_writer;
  const std::lock_guard lock(one_writer);
  auto vault = open();
  if (!vault) return std::unexpected(vault.error());
  change(*vault);
  return vault->try_save();
}

}  // namespace

std::expected<SecretVault, std::string> SecretVault::open() {
  const auto root = config_root();
  if (!root) return SecretVault();
  return open_in(*root);
}

std::expected<SecretVault, std::string> SecretVault::open_in(const std::filesystem::path& folder) {
  make_private(folder / file_name);
  auto document = read_json_file(folder / file_name);
  if (!document) return std::unexpected(document.error());
  SecretVault vault;
  vault.folder_ = folder;
  if (!*document) return vault;
  try {
    for (const auto& [id, secret] : (*document)->at("secrets").items()) {
      vault.secrets_.emplace(id, secret.get<std::string>());
    }
  } catch (const nlohmann::ordered_json::exception& error) {
    return std::unexpected("the secret vault is damaged: " + std::string(error.what()));
  }
  return vault;
}

std::optional<std::string> SecretVault::get(const AccountId& id) const {
  const auto found = secrets_.find(id.value);
  if (found == secrets_.end()) return std::nullopt;
  return found->second;
}

void SecretVault::put(const AccountId& id, std::string secret) { secrets_[id.value] = std::move(secret); }

void SecretVault::remove(const AccountId& id) { secrets_.erase(id.value); }

std::expected<void, std::string> SecretVault::try_save() const {
  if (!folder_) return {};
  nlohmann::ordered_json secrets = nlohmann::ordered_json::object();
  for (const auto& [id, secret] : secrets_) secrets[id] = secret;
  return write_json_file(*folder_ / file_name, {{"secrets", secrets}});
}

std::expected<void, std::string> SecretVault::update_in(const std::filesystem::path& folder,
                                                       const std::function<void(SecretVault&)>& change) {
  return update_locked([&] { return open_in(folder); }, change);
}

std::expected<void, std::string> SecretVault::update(const std::function<void(SecretVault&)>& change) {
  return update_locked([] { return open(); }, change);
}

}  // namespace orvo::accounts
