#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "integration/standard_mailboxes.h"
#include "integration/test_certificates.h"

namespace orvo::test_servers {

// How the server arranges every account's folders, as servers in the field do.
enum class MailboxLayout {
  // At the top, "/" between levels, each marked with its special use.
  standard,
  // Below "INBOX." with "." between levels; neither SPECIAL-USE nor MOVE is offered.
  courier_like,
  // Named as big providers name them ("Sent Items", "Deleted Items", "Junk E-mail",
  // "[Gmail]/All Mail" marked \All for the archive), each marked with its special use.
  provider_like,
};

// One folder of a layout: the name it has within the namespace and its special use.
struct LayoutFolder {
  std::string_view standard_name;  // "Sent", "Drafts", "Archive", "Trash" or "Junk"
  std::string_view name;
  std::string_view special_use;  // empty when the layout marks none
};

struct LayoutSpec {
  std::string_view prefix;  // of the personal namespace
  char separator = '/';
  std::array<LayoutFolder, 5> folders;
};

const LayoutSpec& layout_spec(MailboxLayout layout);

// Where one test instance keeps its files, all below one folder.
struct DovecotPaths {
  std::filesystem::path root;

  [[nodiscard]] std::filesystem::path config() const { return root / "dovecot.conf"; }
  [[nodiscard]] std::filesystem::path oauth2_config() const { return root / "oauth2.conf.ext"; }
  [[nodiscard]] std::filesystem::path users() const { return root / "users"; }
  [[nodiscard]] std::filesystem::path mail() const { return root / "mail"; }
  [[nodiscard]] std::filesystem::path log() const { return root / "dovecot.log"; }
};

struct DovecotSetup {
  DovecotPaths paths;
  CertificateFiles identity;
  std::uint16_t imap_port = 0;   // plain, with STARTTLS
  std::uint16_t imaps_port = 0;  // implicit TLS
  // Where XOAUTH2 and OAUTHBEARER tokens are checked; empty leaves OAuth logins off.
  std::string oauth_introspection_url;
  MailboxLayout layout = MailboxLayout::standard;
};

// The whole configuration of a test instance: nothing from /etc/dovecot is read.
std::string dovecot_config(const DovecotSetup& setup);

// The settings of the oauth2 passdb, which asks the endpoint about each token.
std::string oauth2_config(std::string_view introspection_url);

}  // namespace orvo::test_servers
