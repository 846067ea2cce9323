#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace orvo::test_servers {

// A message as a test server holds it, read back to check what the program did.
struct StoredMessage {
  std::uint32_t uid = 0;
  // In alphabetical order, without \Recent, which only describes the reading session.
  std::vector<std::string> flags;
  std::string message_id;

  friend bool operator==(const StoredMessage&, const StoredMessage&) = default;
};

// How GoogleTest shows a message in a failure.
void PrintTo(const StoredMessage& message, std::ostream* out);

// The flags of `words`, flag names separated by spaces, as StoredMessage keeps them.
std::vector<std::string> stored_flags(std::string_view words);

}  // namespace orvo::test_servers
