#pragma once

#include <expected>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "integration/loopback_server.h"
#include "integration/test_certificates.h"

namespace orvo::test_servers {

struct HttpsReply {
  int status = 200;
  std::string content_type = "text/xml";
  std::string body;
};

// A request as it arrived: the target of its request line, and its header lines
// with their names in lower case ("user-agent: Orvo Mail").
struct ReceivedRequest {
  std::string method;
  std::string target;
  std::vector<std::string> headers;
  std::string body;
};

// An HTTPS server on 127.0.0.1 in this process, presenting `identity`. It answers
// each request by its target (path and query) from a fixed table, 404 for anything
// else, and closes the connection after each answer.
class HttpsTestServer {
 public:
  static std::expected<std::unique_ptr<HttpsTestServer>, std::string> start(const CertificateFiles& identity,
                                                                            std::map<std::string, HttpsReply> replies);
  ~HttpsTestServer();
  HttpsTestServer(const HttpsTestServer&) = delete;
  HttpsTestServer& operator=(const HttpsTestServer&) = delete;

  // "https://127.0.0.1:PORT", without a trailing slash.
  [[nodiscard]] std::string base_url() const;

  [[nodiscard]] std::vector<ReceivedRequest> requests() const;

 private:
  struct Tls;

  HttpsTestServer(std::unique_ptr<Tls> tls, std::map<std::string, HttpsReply> replies);
  void serve(int connection);

  std::unique_ptr<Tls> tls_;
  const std::map<std::string, HttpsReply> replies_;
  mutable std::mutex mutex_;
  std::vector<ReceivedRequest> requests_;
  std::unique_ptr<LoopbackServer> server_;  // last, so that it stops before the rest goes
};

}  // namespace orvo::test_servers
