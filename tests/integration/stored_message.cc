/*
 * Prints a StoredMessage for GoogleTest and turns a server's space-separated flags into the sorted
 * form that StoredMessage equality relies on.
 */
#include "integration/stored_message.h"

#include <algorithm>
#include <ranges>

namespace orvo::test_servers {

void PrintTo(const StoredMessage& message, std::ostream* out) {
  *out << "{uid " << message.uid << ", flags";
  for (const std::string& flag : message.flags) *out << " " << flag;
  *out << ", " << message.message_id << "}";
}

std::vector<std::string> stored_flags(std::string_view words) {
  std::vector<std::string> flags;
  for (const auto part : std::views::split(words, ' ')) {
    const std::string_view flag(part.begin(), part.end());
    // Doubled or trailing spaces give empty pieces, which are skipped.
    if (!flag.empty() && flag != "\\Recent") flags.emplace_back(flag);
  }
  // Sorting lets two messages compare equal whatever order the server listed their flags in.
  std::ranges::sort(flags);
  return flags;
}

}  // namespace orvo::test_servers
