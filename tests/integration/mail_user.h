#pragma once

#include <string>

namespace orvo::test_servers {

// Someone a test server lets in.
struct MailUser {
  std::string name;
  std::string password;
};

}  // namespace orvo::test_servers
