#pragma once

#include <cstdint>
#include <string>

namespace mail::message {

// Where one server keeps a message. The UID names the message within the mailbox for as
// long as the mailbox keeps its UIDVALIDITY; the server changes that value whenever it
// starts handing out UIDs afresh.
struct ServerLocation {
  std::string account;
  std::string mailbox;
  std::uint32_t uid_validity = 0;
  std::uint32_t uid = 0;
  friend bool operator==(const ServerLocation&, const ServerLocation&) = default;
};

}  // namespace mail::message
