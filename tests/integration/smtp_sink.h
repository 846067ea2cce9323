#pragma once

#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "integration/child_process.h"
#include "integration/mail_user.h"
#include "integration/test_certificates.h"
#include "platform/storage/temp_folder.h"

namespace orvo::test_servers {

struct SmtpSinkOptions {
  std::vector<MailUser> users;
  // Access tokens accepted by XOAUTH2, each with the user it signs in.
  std::map<std::string, std::string> tokens;
};

// One session as the server saw it when the client said NOOP.
struct SinkSession {
  std::uint16_t port = 0;
  std::optional<std::string> tls;  // the protocol version, none in the clear
  std::optional<std::string> user;
  std::optional<std::string> mechanism;

  friend bool operator==(const SinkSession&, const SinkSession&) = default;
};

// One message the server accepted: its envelope and its bytes as they arrived, with
// the dots the client added before lines taken off again.
struct SinkDelivery {
  std::uint16_t port = 0;
  std::optional<std::string> user;
  std::optional<std::string> mechanism;
  std::string mail_from;
  std::vector<std::string> recipients;
  std::string message;
};

// A submission server of its own on 127.0.0.1 (smtp_sink.py beside this file, on
// Debian's aiosmtpd), serving the test CA's certificate for localhost on four ports:
// implicit TLS; STARTTLS required; in the clear without STARTTLS; implicit TLS
// offering XOAUTH2 alone. Users named "noop-refused…" get 554 to NOOP; recipients
// named "reject…" get 550; once its content has come, a message for one named
// "unwanted…" gets 554, and one for "stall…" no answer at all. It is stopped when it
// goes.
class SmtpSink {
 public:
  static std::expected<SmtpSink, std::string> start(const TestCertificates& certificates,
                                                    const SmtpSinkOptions& options);

  [[nodiscard]] std::uint16_t implicit_tls_port() const { return ports_[0]; }
  [[nodiscard]] std::uint16_t starttls_port() const { return ports_[1]; }
  [[nodiscard]] std::uint16_t cleartext_port() const { return ports_[2]; }
  [[nodiscard]] std::uint16_t token_only_port() const { return ports_[3]; }

  // The sessions that have said NOOP, in order: each is recorded before its reply.
  [[nodiscard]] std::expected<std::vector<SinkSession>, std::string> sessions() const;

  // The messages accepted so far, in order: each is recorded before its reply.
  [[nodiscard]] std::expected<std::vector<SinkDelivery>, std::string> deliveries() const;

  // What the server wrote to stderr, for a failing test to show.
  [[nodiscard]] std::string log() const { return process_.errors(); }

 private:
  SmtpSink(storage::TempFolder folder, std::vector<std::uint16_t> ports, ChildProcess process)
      : folder_(std::move(folder)), ports_(std::move(ports)), process_(std::move(process)) {}

  storage::TempFolder folder_;  // outlives process_: the server stops before its files go
  std::vector<std::uint16_t> ports_;
  ChildProcess process_;
};

}  // namespace orvo::test_servers
