#pragma once

#include <chrono>

namespace mail::engine {

// How long a server may take over each part of an IMAP or SMTP session. `idle` bounds
// every single wait for it; the others bound a whole exchange however the server
// paces its bytes, so that one sending a byte just before each wait would end cannot
// hold a request for ever.
struct SessionTimeouts {
  std::chrono::milliseconds idle = std::chrono::seconds(120);
  // The name lookup, connecting and, with implicit TLS, the handshake.
  std::chrono::milliseconds opening = std::chrono::seconds(60);
  std::chrono::milliseconds greeting = std::chrono::seconds(60);
  std::chrono::milliseconds login = std::chrono::seconds(60);
  // Each command from its first byte written to its completion: room for a fetch of
  // many large messages over a slow line.
  std::chrono::milliseconds command = std::chrono::minutes(5);
  // Writing a message's content after SMTP's DATA, as a whole: room for large
  // attachments over a slow line.
  std::chrono::milliseconds content = std::chrono::minutes(30);
  // The server's answer once it has the whole message, which it may check at length
  // first; each wait for that answer may last as long. Giving up sooner would report
  // as failed a message that is then delivered, and sent again by the user.
  std::chrono::milliseconds acceptance = std::chrono::minutes(10);
};

}  // namespace mail::engine
