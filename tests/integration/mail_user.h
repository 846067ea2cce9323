#pragma once

#include <string>

namespace orvo::test_servers {

// Someone who logs in to a test server with a password.
struct MailUser {
  std::string name;
  std::string password;
};

}  // namespace orvo::test_servers
