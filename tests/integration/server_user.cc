/*
 * Checks what a test mail server started as root needs before it hands its mail to a system user.
 * server_user requires an effective UID of 0 and looks the user up in the password database to get
 * its UID and GID. check_passable_above walks every parent folder short of the root and requires
 * that others may pass through it.
 */
#include "integration/server_user.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvo::test_servers {

std::expected<MailOwner, std::string> server_user(std::string_view server, std::string_view name) {
  const std::string user(name);
  if (::geteuid() != 0) {
    return std::unexpected("a test " + std::string(server) + " needs root: it hands its mail to the user " + user);
  }
  const passwd* const entry = ::getpwnam(user.c_str());
  if (entry == nullptr) return std::unexpected("this system has no user " + user);
  return MailOwner{.uid = entry->pw_uid, .gid = entry->pw_gid};
}

std::expected<void, std::string> check_passable_above(const std::filesystem::path& folder, std::string_view name) {
  for (std::filesystem::path above = folder.parent_path(); above != above.root_path(); above = above.parent_path()) {
    struct stat status {};
    // A folder that cannot be stat-ed fails the same way as one without the execute bit for
    // others.
    if (::stat(above.c_str(), &status) != 0 || (status.st_mode & S_IXOTH) == 0) {
      return std::unexpected(above.string() + " is closed to the user " + std::string(name) +
                             "; point TMPDIR somewhere open, like /tmp");
    }
  }
  return {};
}

}  // namespace orvo::test_servers
