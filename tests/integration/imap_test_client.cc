/*
 * A bare IMAP client over a TLS connection that owns a one-thread runtime. log_in connects, checks
 * the greeting and sends LOGIN. run tags each command and gathers responses until the matching
 * tagged completion. Incoming bytes collect in received_, and take_line and take cut from its
 * front, reading more only when too little is buffered. Bytes past one response therefore stay for
 * the next. read_response joins a line with any literal it announces and the lines after it, so a
 * response carrying a message body comes back as one string.
 */
#include "integration/imap_test_client.h"

#include <charconv>
#include <optional>
#include <utility>

namespace orvo::test_servers {
namespace {

// The size N of a literal "{N}" that ends `line`, if one does.
std::optional<std::size_t> literal_size(std::string_view line) {
  // Only a line ending in "}\r\n" can announce a literal. "* 1 FETCH (BODY[] {12}\r\n" gives 12.
  if (!line.ends_with("}\r\n")) return std::nullopt;
  const std::size_t open = line.rfind('{');
  if (open == std::string_view::npos) return std::nullopt;
  std::size_t size = 0;
  // Points at the closing brace. Anything other than digits between the braces, as in "{}" or
  // "{1a}", gives nullopt.
  const char* const end = line.data() + line.size() - 3;
  const auto [stop, error] = std::from_chars(line.data() + open + 1, end, size);
  if (error != std::errc() || stop != end) return std::nullopt;
  return size;
}

}  // namespace

std::expected<ImapTestClient, std::string> ImapTestClient::log_in(const net::TlsConfig& tls, std::uint16_t port,
                                                                  std::string_view user, std::string_view password) {
  // Moved into the client, where it is declared before the connection so that it outlives it.
  auto runtime = net::Runtime::create(1);
  if (!runtime) return std::unexpected(runtime.error());
  auto connection = net::Connection::connect_tls(**runtime, tls, "localhost", port);
  if (!connection) return std::unexpected("could not connect: " + connection.error());
  ImapTestClient client(std::move(*runtime), std::move(*connection));
  const auto greeting = client.read_response();
  if (!greeting) return std::unexpected(greeting.error());
  // Any greeting other than "* OK …", such as PREAUTH or BYE, is an error.
  if (!greeting->starts_with("* OK")) return std::unexpected("unexpected greeting: " + *greeting);
  if (auto logged_in = client.run("LOGIN " + imap_quoted(user) + " " + imap_quoted(password)); !logged_in) {
    return std::unexpected(logged_in.error());
  }
  return client;
}

std::expected<std::vector<std::string>, std::string> ImapTestClient::run(std::string_view command) {
  // Tags run t1, t2, …, because the counter starts at 0 and is incremented before use.
  const std::string tag = "t" + std::to_string(++commands_);
  if (auto sent = connection_.write_all(tag + " " + std::string(command) + "\r\n"); !sent) {
    return std::unexpected(sent.error());
  }
  std::vector<std::string> untagged;
  for (;;) {
    auto response = read_response();
    if (!response) return std::unexpected(response.error());
    if (!response->starts_with(tag + " ")) {
      untagged.push_back(std::move(*response));
    } else if (response->starts_with(tag + " OK")) {
      return untagged;
    } else {
      // Quotes only the command's first word and the server's text after the tag. For a command
      // "LOGIN …" answered "t1 NO …", the error is "the server refused LOGIN: NO …".
      return std::unexpected("the server refused " + std::string(command.substr(0, command.find(' '))) + ": " +
                             response->substr(tag.size() + 1));
    }
  }
}

std::expected<std::string, std::string> ImapTestClient::read_response() {
  std::string response;
  for (;;) {
    auto line = take_line();
    if (!line) return std::unexpected(line.error());
    response += *line;
    const auto size = literal_size(*line);
    if (!size) return response;
    // Takes exactly the announced number of bytes. The loop then reads the next line, which
    // continues the same response.
    auto literal = take(*size);
    if (!literal) return std::unexpected(literal.error());
    response += *literal;
  }
}

// Reads until `count` bytes are buffered. A read error is returned with received_ left as it was.
std::expected<std::string, std::string> ImapTestClient::take(std::size_t count) {
  while (received_.size() < count) {
    if (auto more = receive_more(); !more) return std::unexpected(more.error());
  }
  std::string taken = received_.substr(0, count);
  received_.erase(0, count);
  return taken;
}

std::expected<std::string, std::string> ImapTestClient::take_line() {
  std::size_t end;
  while ((end = received_.find("\r\n")) == std::string::npos) {
    if (auto more = receive_more(); !more) return std::unexpected(more.error());
  }
  // The returned line keeps its CRLF, which literal_size relies on.
  return take(end + 2);
}

std::expected<void, std::string> ImapTestClient::receive_more() {
  auto more = connection_.read_some();
  if (!more) return std::unexpected(more.error());
  received_ += *more;
  return {};
}

// Adds quotes without escaping anything inside them.
std::string imap_quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace orvo::test_servers
