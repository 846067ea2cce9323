#pragma once

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "engine/imap/response_limits.h"

namespace mail::engine::imap {

// Cuts the byte stream from the server into complete responses without parsing them:
// a response ends at the first CRLF that does not announce a literal ("{n}" at the end
// of a line), and a literal's n bytes are skipped by count. Each byte is looked at
// once however the stream is split, so a large message arriving in small reads is
// never scanned again from its start. A line, literal or response beyond the limits is
// an error as soon as its size is known, before the bytes pile up: a literal is refused
// when announced, a line once it has grown too long without ending.
class ResponseFramer {
 public:
  explicit ResponseFramer(ResponseLimits limits = {}) : limits_(limits) {}

  void append(std::string_view bytes);

  // The next complete response, through its final CRLF; nullopt until one has fully
  // arrived. The view is valid until the next call to either function. An error means
  // the stream cannot be cut into responses, and stays so.
  std::expected<std::optional<std::string_view>, std::string> next_response();

 private:
  std::expected<void, std::string> check_line(std::size_t line_end) const;
  std::expected<void, std::string> check_literal(std::size_t literal_size, std::size_t literal_start);

  ResponseLimits limits_;
  std::string buffer_;
  std::size_t response_start_ = 0;
  std::size_t line_start_ = 0;  // after the last literal of the response so far
  std::size_t scan_from_ = 0;   // beyond the buffer's end while a literal is incomplete
};

}  // namespace mail::engine::imap
