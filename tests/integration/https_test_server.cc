/*
 * Runs a small HTTPS server for tests. start loads a certificate chain and key into an OpenSSL
 * server context, then registers serve as the loopback server's callback for each connection
 * descriptor. serve completes the TLS handshake and reads one request: the head up to the blank
 * line, then as many body bytes as Content-Length gives. It records the request under the mutex
 * and writes the reply from the fixed table, or a 404, then shuts the connection down. requests()
 * copies the record under the same mutex.
 */
#include "integration/https_test_server.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <pthread.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <csignal>
#include <iterator>
#include <optional>
#include <string_view>

namespace orvo::test_servers {

// Holds the SSL_CTX so that it is released with SSL_CTX_free. The header only forward-declares
// this type, so OpenSSL types appear only in this file.
struct HttpsTestServer::Tls {
  std::unique_ptr<SSL_CTX, decltype(&::SSL_CTX_free)> context{nullptr, &::SSL_CTX_free};
};

namespace {

// Cap on buffered request bytes. read_request gives up once more than this has arrived without a
// complete request.
constexpr std::size_t max_request_size = 64 * 1024;

using Ssl = std::unique_ptr<SSL, decltype(&::SSL_free)>;

std::string lower_case(std::string_view text) {
  std::string lowered(text);
  // Each char is passed as unsigned char because std::tolower has undefined behavior for negative
  // values other than EOF.
  std::ranges::transform(lowered, lowered.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lowered;
}

// Splits on CRLF and keeps a final piece that has no CRLF. A trailing CRLF adds no empty line:
// "A\r\nB" and "A\r\nB\r\n" both give {"A","B"}, while "A\r\n\r\nB" keeps the empty middle line.
std::vector<std::string> split_lines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find("\r\n");
    lines.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 2);
  }
  return lines;
}

// Expects the header names already lower-cased by parse_head. Leading spaces in the value are
// skipped: "content-length: 12" gives 12. A missing header or an unparsable value gives 0, which
// means no body.
std::size_t content_length(const std::vector<std::string>& headers) {
  constexpr std::string_view field = "content-length:";
  for (const auto& header : headers) {
    if (!header.starts_with(field)) continue;
    std::size_t length = 0;
    std::string_view value = std::string_view(header).substr(field.size());
    // The min covers a value that is empty or all spaces, where find_first_not_of returns npos.
    value.remove_prefix(std::min(value.find_first_not_of(' '), value.size()));
    std::from_chars(value.data(), value.data() + value.size(), length);
    return length;
  }
  return 0;
}

// Lowers only the name and keeps the value's case: "Content-Type: Text/XML" becomes "content-type:
// Text/XML". A line without a colon is lowered whole.
std::string lower_case_name(const std::string& header) {
  const std::size_t colon = header.find(':');
  if (colon == std::string::npos) return lower_case(header);
  return lower_case(std::string_view(header).substr(0, colon)) + header.substr(colon);
}

// "GET /found?q=1 HTTP/1.1" gives method "GET" and target "/found?q=1". Without a second space the
// target runs to the end of the line. Without any space the whole line is the method and the
// target stays empty.
ReceivedRequest parse_head(std::string_view head) {
  const auto lines = split_lines(head);
  ReceivedRequest request;
  if (lines.empty()) return request;
  const std::string& request_line = lines.front();
  const std::size_t space = request_line.find(' ');
  const std::size_t second_space = request_line.find(' ', space + 1);
  request.method = request_line.substr(0, space);
  if (space != std::string::npos) request.target = request_line.substr(space + 1, second_space - space - 1);
  // Skips the request line. Every later line of the head is kept as a header.
  std::transform(lines.begin() + 1, lines.end(), std::back_inserter(request.headers), lower_case_name);
  return request;
}

// The request, its body read by its Content-Length.
std::optional<ReceivedRequest> read_request(SSL* ssl) {
  std::string data;
  // The buffer is checked before each read. A request whose head and body arrived in one read is
  // therefore returned without another SSL_read that would block. For example, with the head
  // ending at 100 and a Content-Length of 11, the request is complete at 115 bytes.
  while (data.size() <= max_request_size) {
    const std::size_t head_end = data.find("\r\n\r\n");
    if (head_end != std::string::npos) {
      ReceivedRequest request = parse_head(std::string_view(data).substr(0, head_end));
      const std::size_t body_size = content_length(request.headers);
      if (data.size() >= head_end + 4 + body_size) {
        request.body = data.substr(head_end + 4, body_size);
        return request;
      }
    }
    char chunk[4096];
    const int got = ::SSL_read(ssl, chunk, sizeof chunk);
    // A closed or failed connection gives nullopt, so no request is recorded for it.
    if (got <= 0) return std::nullopt;
    data.append(chunk, static_cast<std::size_t>(got));
  }
  return std::nullopt;
}

// Reason phrase for the status line. Statuses not listed get the generic word, as in "HTTP/1.1 410
// Status".
std::string reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 404:
      return "Not Found";
    default:
      return "Status";
  }
}

void write_all(SSL* ssl, std::string_view bytes) {
  while (!bytes.empty()) {
    // SSL_write takes an int length, so the bytes go out in slices of at most 1 MiB. A failed
    // write stops sending.
    const int sent = ::SSL_write(ssl, bytes.data(), static_cast<int>(std::min<std::size_t>(bytes.size(), 1 << 20)));
    if (sent <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
}

// A client that hangs up in the middle of a large answer must cost this thread an
// error, not the whole test process a SIGPIPE.
void ignore_broken_pipes_on_this_thread() {
  // With SIGPIPE blocked in this thread's mask, writing to a closed socket returns an error
  // instead of raising the signal.
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  ::pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
}

}  // namespace

std::expected<std::unique_ptr<HttpsTestServer>, std::string> HttpsTestServer::start(
    const CertificateFiles& identity, std::map<std::string, HttpsReply> replies) {
  auto tls = std::make_unique<Tls>();
  tls->context.reset(::SSL_CTX_new(::TLS_server_method()));
  if (!tls->context || ::SSL_CTX_use_certificate_chain_file(tls->context.get(), identity.certificate.c_str()) != 1 ||
      ::SSL_CTX_use_PrivateKey_file(tls->context.get(), identity.key.c_str(), SSL_FILETYPE_PEM) != 1) {
    return std::unexpected("could not load the test server's certificate");
  }
  // Uses new because the constructor is private. The object exists before the loopback server
  // starts, so the callback's raw pointer always refers to a live server.
  std::unique_ptr<HttpsTestServer> server(new HttpsTestServer(std::move(tls), std::move(replies)));
  auto loopback = LoopbackServer::start([raw = server.get()](int connection) { raw->serve(connection); });
  if (!loopback) return std::unexpected(loopback.error());
  // The raw pointer stays valid because server_ is reset in the destructor before any other member
  // goes.
  server->server_ = std::move(*loopback);
  return server;
}

HttpsTestServer::HttpsTestServer(std::unique_ptr<Tls> tls, std::map<std::string, HttpsReply> replies)
    : tls_(std::move(tls)), replies_(std::move(replies)) {}

// Stops the loopback server first, because its callback reads tls_, replies_, mutex_ and
// requests_.
HttpsTestServer::~HttpsTestServer() { server_.reset(); }

std::string HttpsTestServer::base_url() const { return "https://127.0.0.1:" + std::to_string(server_->port()); }

std::vector<ReceivedRequest> HttpsTestServer::requests() const {
  const std::lock_guard lock(mutex_);
  // Returns a copy, so a caller can read it while connections are still being served.
  return requests_;
}

void HttpsTestServer::serve(int connection) {
  ignore_broken_pipes_on_this_thread();
  const Ssl ssl(::SSL_new(tls_->context.get()), &::SSL_free);
  // A client that rejects the certificate makes the handshake fail here. ERR_clear_error empties
  // this thread's OpenSSL error queue so the entries do not remain for later calls on the thread.
  if (!ssl || ::SSL_set_fd(ssl.get(), connection) != 1 || ::SSL_accept(ssl.get()) != 1) {
    ::ERR_clear_error();
    return;
  }
  auto request = read_request(ssl.get());
  if (!request) return;
  const auto found = replies_.find(request->target);
  // A target missing from the table gets a 404 with the body "not here".
  const HttpsReply reply = found != replies_.end() ? found->second : HttpsReply{.status = 404, .body = "not here"};
  {
    const std::lock_guard lock(mutex_);
    // Recorded before the reply is written, so a client that has its answer also finds its request
    // in requests().
    requests_.push_back(std::move(*request));
  }
  // The exact Content-Length and Connection: close let the client tell where the body ends.
  write_all(ssl.get(), "HTTP/1.1 " + std::to_string(reply.status) + " " + reason(reply.status) + "\r\nContent-Type: " +
                           reply.content_type + "\r\nContent-Length: " + std::to_string(reply.body.size()) +
                           "\r\nConnection: close\r\n\r\n" + reply.body);
  ::SSL_shutdown(ssl.get());
  ::ERR_clear_error();
}

}  // namespace orvo::test_servers
