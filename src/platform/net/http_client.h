#pragma once

#include <chrono>
#include <cstddef>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvo::net {

struct HttpHeader {
  std::string name;
  std::string value;
};
using HttpHeaders = std::vector<HttpHeader>;

// Name and value pairs of an application/x-www-form-urlencoded body, sent in this order.
using FormFields = std::vector<std::pair<std::string, std::string>>;

struct HttpResponse {
  int status = 0;
  std::string body;
};

struct HttpClientOptions {
  // Sent as User-Agent; none when empty.
  std::string user_agent;
  // The longest one request may take, from resolving the host to the last byte.
  std::chrono::milliseconds timeout = std::chrono::seconds(30);
  // A larger answer fails the request, so that a hostile server cannot fill memory.
  std::size_t max_body_size = 1024 * 1024;
  // A CA trusted besides the system's roots: how a test trusts its local servers
  // without loosening any check.
  std::optional<std::filesystem::path> extra_trust_anchor;
};

// Asked every 50 ms while a request runs; answering true abandons the request.
using StopRequested = std::function<bool()>;

// HTTP and HTTPS requests that block the calling thread. Certificates and host names
// are always verified, redirects are never followed, and every request ends by its
// timeout, its stop condition or the size cap, whatever the server does. Errors carry
// the HTTP library's own words, or say that the request was stopped or its answer was
// too large; an HTTP status is an answer, never an error.
class HttpClient {
 public:
  // Fails when the extra trust anchor cannot be read or the library cannot start.
  static std::expected<HttpClient, std::string> create(HttpClientOptions options);

  std::expected<HttpResponse, std::string> get(const std::string& url, const HttpHeaders& headers = {},
                                               const StopRequested& stop = {}) const;

  std::expected<HttpResponse, std::string> post_form(const std::string& url, const FormFields& form,
                                                     const StopRequested& stop = {}) const;

 private:
  explicit HttpClient(HttpClientOptions options) : options_(std::move(options)) {}

  HttpClientOptions options_;
};

}  // namespace orvo::net
