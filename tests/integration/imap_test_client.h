#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/connection.h"
#include "platform/net/runtime.h"
#include "platform/net/tls_config.h"

namespace orvo::test_servers {

// A bare IMAP client with which a fixture prepares and inspects a test server's
// mailboxes over the protocol itself, independently of the program's own IMAP code:
// one command at a time over implicit TLS to localhost, answers as raw text.
class ImapTestClient {
 public:
  static std::expected<ImapTestClient, std::string> log_in(const net::TlsConfig& tls, std::uint16_t port,
                                                           std::string_view user, std::string_view password);

  // Sends `command` (without tag and final CRLF) and returns the untagged responses it
  // brought, each with its literals in place. A NO or BAD is an error quoting it.
  std::expected<std::vector<std::string>, std::string> run(std::string_view command);

 private:
  ImapTestClient(std::unique_ptr<net::Runtime> runtime, net::Connection connection)
      : runtime_(std::move(runtime)), connection_(std::move(connection)) {}

  // One response: a line, and the literals it announces with the lines that follow them.
  std::expected<std::string, std::string> read_response();
  std::expected<std::string, std::string> take(std::size_t count);
  std::expected<std::string, std::string> take_line();
  std::expected<void, std::string> receive_more();

  std::unique_ptr<net::Runtime> runtime_;  // outlives the connection
  net::Connection connection_;
  std::string received_;
  int commands_ = 0;
};

// `text` as an IMAP quoted string; the fixtures only quote names without quotes or backslashes.
std::string imap_quoted(std::string_view text);

}  // namespace orvo::test_servers
