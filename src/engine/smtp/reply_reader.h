#pragma once

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "engine/smtp/reply.h"

namespace mail::engine::smtp {

// The most a server may send in one line of a reply, and in one whole reply. Real
// replies are far smaller; the bounds keep a hostile server from filling memory.
inline constexpr std::size_t max_reply_line = 2048;
inline constexpr std::size_t max_reply_size = 16 * 1024;

// Cuts the bytes a server sends into replies, however the network splits them. A
// reply is one line "250 text", or several whose codes agree, each but the last
// marked "250-text". Lines end in CRLF; a bare LF is taken too.
class ReplyReader {
 public:
  void feed(std::string_view bytes) { buffer_ += bytes; }

  // The next complete reply, nothing while it has not all arrived, or an error when
  // the bytes are not a reply or outgrow the bounds above.
  std::expected<std::optional<Reply>, std::string> next();

  // Forgets whatever has arrived and not been read: after STARTTLS, bytes sent before
  // the handshake were open to anyone on the way and must not be read as the server's.
  void discard() { buffer_.clear(); }

 private:
  std::string buffer_;
};

}  // namespace mail::engine::smtp
