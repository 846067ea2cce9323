#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace orvo::test_servers {

// The administrator, who makes the users' top mailboxes.
inline constexpr std::string_view cyrus_admin = "cyrus";
// Cyrus asks SASL for passwords in the realm of its server name.
inline constexpr std::string_view cyrus_server_name = "localhost";

// Where one test instance keeps its files, all below one folder.
struct CyrusPaths {
  std::filesystem::path root;

  [[nodiscard]] std::filesystem::path imapd_conf() const { return root / "imapd.conf"; }
  [[nodiscard]] std::filesystem::path cyrus_conf() const { return root / "cyrus.conf"; }
  [[nodiscard]] std::filesystem::path sasldb() const { return root / "sasldb2"; }
  [[nodiscard]] std::filesystem::path certificate() const { return root / "server.pem"; }
  [[nodiscard]] std::filesystem::path key() const { return root / "server.key"; }
  [[nodiscard]] std::filesystem::path pid_file() const { return root / "run" / "master.pid"; }
  // Made before Cyrus starts, in this order.
  [[nodiscard]] std::array<std::filesystem::path, 7> folders() const {
    return {root / "config", root / "config" / "db", root / "config" / "socket", root / "spool",
            root / "run",    root / "run" / "proc",  root / "run" / "lock"};
  }
};

struct CyrusSetup {
  CyrusPaths paths;
  std::filesystem::path imapd;   // the unpacked program
  std::uint16_t imaps_port = 0;  // implicit TLS
};

// The settings of the servers: nothing from /etc/imapd.conf is read.
std::string imapd_conf(const CyrusSetup& setup);

// What the master process runs: imapd alone, on 127.0.0.1.
std::string cyrus_conf(const CyrusSetup& setup);

}  // namespace orvo::test_servers
