#pragma once

#include <string>

namespace orvo::test_servers {

// A message a test puts on a server before the program looks.
struct SeedMessage {
  std::string raw;  // the whole message, with CRLF or LF line ends
  // Maildir flag letters: D draft, F flagged, R answered, S seen, T deleted.
  std::string flags;
};

// What APPEND sends for `message`: its flags as a list, then the message with CRLF line
// ends as a non-synchronizing literal, so that many go in one command without waiting.
std::string append_item(const SeedMessage& message);

}  // namespace orvo::test_servers
