#pragma once

#include <sys/types.h>

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace orvo::test_servers {

// Who a server's mail belongs to: the system user it runs as, and that user's group.
struct MailOwner {
  uid_t uid = 0;
  gid_t gid = 0;
};

// The system user `name`, to whom a test `server` started as root hands its mail.
// Fails without root, or when the system has no such user.
std::expected<MailOwner, std::string> server_user(std::string_view server, std::string_view name);

// Fails unless every folder above `folder` lets others pass through, as a server
// running as the system user `name` must.
std::expected<void, std::string> check_passable_above(const std::filesystem::path& folder, std::string_view name);

}  // namespace orvo::test_servers
