#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "integration/child_process.h"
#include "integration/cyrus_config.h"
#include "integration/imap_test_client.h"
#include "integration/mail_user.h"
#include "integration/seed_message.h"
#include "integration/stored_message.h"
#include "integration/test_certificates.h"
#include "platform/net/tls_config.h"
#include "platform/storage/temp_folder.h"

namespace orvo::test_servers {

// A Cyrus IMAP server of its own on 127.0.0.1, with a configuration, users and mail
// under a temporary folder, serving the test CA's certificate for localhost over
// implicit TLS. Its folders are named as Debian configures Cyrus: "INBOX.Sent" and so
// on, each of the standard mailboxes carrying its special use. Its master process runs
// in the foreground and is stopped with SIGTERM when it goes.
//
// Everything but imapd comes from Debian's packages; imapd is unpacked into the build
// tree by scripts/unpack-cyrus-imapd.sh, since installing it would remove Dovecot.
class CyrusServer {
 public:
  // Why Cyrus cannot run on this machine, or nothing when it can: it needs root,
  // cyrus-common, sasl2-bin and the unpacked imapd.
  static std::optional<std::string> unavailable();

  // The users' names must be plain words: a "." would be a folder separator to Cyrus.
  static std::expected<CyrusServer, std::string> start(const TestCertificates& certificates,
                                                       const std::vector<MailUser>& users);

  [[nodiscard]] std::uint16_t imaps_port() const { return setup_.imaps_port; }

  // Appends messages to `mailbox` ("INBOX", "INBOX.Sent", …) of `user` over IMAP;
  // they get UIDs in the order given, after those already there.
  std::expected<void, std::string> seed(std::string_view user, std::string_view mailbox,
                                        std::span<const SeedMessage> messages);

  // What Cyrus holds in `mailbox`, in UID order, read over IMAP without changing it.
  [[nodiscard]] std::expected<std::vector<StoredMessage>, std::string> read_back(std::string_view user,
                                                                                 std::string_view mailbox) const;

  // What the master process wrote; the servers themselves log to syslog.
  [[nodiscard]] std::string log() const;

 private:
  CyrusServer(storage::TempFolder folder, CyrusSetup setup, std::vector<MailUser> users, net::TlsConfig tls,
              ChildProcess process);

  [[nodiscard]] std::expected<ImapTestClient, std::string> log_in(std::string_view user) const;
  [[nodiscard]] std::expected<ImapTestClient, std::string> log_in(const MailUser& user) const;
  [[nodiscard]] std::expected<void, std::string> create_mailboxes() const;

  storage::TempFolder folder_;  // outlives process_: the server stops before its files go
  CyrusSetup setup_;
  std::vector<MailUser> users_;
  net::TlsConfig tls_;
  ChildProcess process_;
};

}  // namespace orvo::test_servers
