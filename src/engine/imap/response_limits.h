#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mail::engine::imap {

inline constexpr std::size_t mebibyte = 1024 * 1024;

// How much of a server's answer the engine holds in memory. A server that sends more
// ends the session with an error saying so, instead of growing the program without end.
struct ResponseLimits {
  // One line outside literals. A SEARCH answer names every matching message on one
  // line: 8 MB holds about a million UIDs.
  std::size_t max_line_size = 8 * mebibyte;
  // The largest literal, and so the largest message body downloaded; larger messages
  // are shown without their content.
  std::size_t max_body_size = 50 * mebibyte;
  // The untagged answers of one command that are kept until its completion, as they
  // take up memory once parsed. Message bodies are handed on as they arrive and do not
  // count.
  std::size_t max_untagged_memory = 32 * mebibyte;

  // A response may hold one body and lines around it.
  [[nodiscard]] std::size_t max_response_size() const { return max_body_size + max_line_size; }
};

// "the server sent {what} (over {limit})", the one wording of every limit above.
std::string sent_too_much(std::string_view what, std::size_t limit);

}  // namespace mail::engine::imap
