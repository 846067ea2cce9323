#pragma once

#include <string>

namespace orvo::test_servers {

// A message a test puts on a server before the program looks.
struct SeedMessage {
  std::string raw;  // the whole message, with CRLF or LF line ends
  // Maildir flag letters: D draft, F flagged, R answered, S seen, T deleted.
  std::string flags;
};

}  // namespace orvo::test_servers
