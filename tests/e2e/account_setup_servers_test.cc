// Adding and editing an account through the real program against Dovecot and an SMTP
// server on 127.0.0.1: the program trusts the test CA through SSL_CERT_FILE, as it
// would trust any CA the system lists, and its configuration starts empty.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "integration/dovecot_server.h"
#include "integration/results.h"
#include "integration/smtp_sink.h"
#include "integration/test_certificates.h"
#include "program_fixture.h"
#include "setup_sheet_tree.h"

namespace {

using orvo::e2e::setup_sheet_error;
using orvo::e2e::setup_sheet_of;
using orvo::test_servers::require;

// The one user both test servers accept; her address is also the login name typed into every
// sheet.
const std::string alice = "alice@example.test";
const std::string alice_password = "alice-secret";

std::string file_text(const std::filesystem::path& file) {
  std::ostringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

// Builds a minimal message whose subject also forms its Message-ID, so the two seeded messages
// differ and each subject can be looked for in the dumped tree.
std::string message(const std::string& subject) {
  return "From: Bob <bob@example.test>\nTo: " + alice + "\nSubject: " + subject +
         "\nDate: Mon, 7 Dec 2026 09:00:00 +0000\nMessage-ID: <" + subject + "@example.test>\n\nHello.\n";
}

class AccountSetupWithServers : public orvo::e2e::ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    // Set before any run, so the program's TLS connections to both test servers accept their
    // certificates.
    set_environment("SSL_CERT_FILE", certificates.ca().string());
    // Two messages go into the INBOX, the second seeded with the flag string "S" and the first
    // with none.
    const std::vector<orvo::test_servers::SeedMessage> inbox{{message("Quarterly figures"), ""},
                                                             {message("Lunch on Friday"), "S"}};
    require(dovecot.seed(alice, "INBOX", inbox));
  }

  void TearDown() override {
    // The server logs are printed only when a test failed, to show what the servers saw.
    if (HasFailure()) std::cerr << "Dovecot's log:\n" << dovecot.log() << "\nThe SMTP server's log:\n" << sink.log();
    ProgramFixture::TearDown();
  }

  // The steps that fill the open sheet for Alice at the local servers and save it. The
  // hosts go in first, so that the address finds them typed and searches nothing.
  [[nodiscard]] std::string filled_and_saved(const std::string& email, const std::string& password) const {
    // Fields 4 and 5 take the IMAP host and port, 6 and 7 the SMTP host and STARTTLS port, 1 the
    // address, 2 the login name (always Alice's) and 3 the password; save comes last.
    return "action mail.setup:field:4 set localhost; action mail.setup:field:5 set " +
           std::to_string(dovecot.imaps_port()) +
           "; action mail.setup:field:6 set localhost; action mail.setup:field:7 set " +
           std::to_string(sink.starttls_port()) + "; action mail.setup:field:1 set " + email +
           "; action mail.setup:field:2 set " + alice + "; action mail.setup:field:3 set " + password +
           "; action mail.setup:save";
  }

  [[nodiscard]] nlohmann::json after(const std::string& input) const {
    // Each call runs the program once with the input script; the configuration folder is kept
    // between calls, which the edit test relies on.
    const orvo::e2e::ProgramRun result = run({"--a11y-dump", path("tree.json"), "--input", input});
    EXPECT_EQ(result.exit_code, 0) << result.output;
    // The tree comes from the file the program wrote, not from its console output.
    return nlohmann::json::parse(std::ifstream(path("tree.json")));
  }

  [[nodiscard]] std::string accounts_file() const { return file_text(config_folder() / "accounts.json"); }
  [[nodiscard]] std::string vault_file() const { return file_text(config_folder() / "vault.json"); }

  // The account ids in the order accounts.json lists them.
  [[nodiscard]] std::vector<std::string> stored_ids() const {
    const nlohmann::json store = nlohmann::json::parse(accounts_file());
    std::vector<std::string> ids;
    for (const auto& account : store.at("accounts")) ids.push_back(account.at("id"));
    return ids;
  }

  // The keys of the vault's "secrets" object, one per stored password.
  [[nodiscard]] std::vector<std::string> vault_ids() const {
    const nlohmann::json vault = nlohmann::json::parse(vault_file());
    std::vector<std::string> ids;
    for (const auto& [id, secret] : vault.at("secrets").items()) ids.push_back(id);
    return ids;
  }

  // Members are built in declaration order, so the certificates exist before both servers start
  // with them.
  orvo::test_servers::TestCertificates certificates = require(orvo::test_servers::TestCertificates::create());
  orvo::test_servers::DovecotServer dovecot =
      require(orvo::test_servers::DovecotServer::start(certificates, {.users = {{alice, alice_password}}}));
  orvo::test_servers::SmtpSink sink =
      require(orvo::test_servers::SmtpSink::start(certificates, {.users = {{alice, alice_password}}}));
};

TEST_F(AccountSetupWithServers, AVerifiedAccountIsStoredAndItsInboxSyncs) {
  // Saving must close the sheet, show both seeded subjects from the synced inbox, and store the
  // account under its address in both files.
  const nlohmann::json tree = after("action mail.add-account; " + filled_and_saved(alice, alice_password));

  EXPECT_FALSE(setup_sheet_of(tree).has_value());
  const std::string shown = tree.dump();
  EXPECT_NE(shown.find("Quarterly figures"), std::string::npos);
  EXPECT_NE(shown.find("Lunch on Friday"), std::string::npos);
  EXPECT_EQ(stored_ids(), std::vector<std::string>{alice});
  // The password must appear in vault.json and never in accounts.json.
  EXPECT_EQ(accounts_file().find(alice_password), std::string::npos);
  EXPECT_EQ(vault_ids(), std::vector<std::string>{alice});
  EXPECT_NE(vault_file().find(alice_password), std::string::npos);
  struct stat vault {};
  ASSERT_EQ(::stat((config_folder() / "vault.json").c_str(), &vault), 0);
  // Masking with 0777 keeps only the permission bits, which must be owner read and write.
  EXPECT_EQ(vault.st_mode & 0777, 0600u);
  // The SMTP server must have seen at least one session by the end of the run.
  EXPECT_FALSE(sink.sessions().value().empty());
}

TEST_F(AccountSetupWithServers, AWrongPasswordKeepsTheSheetOpenAndStoresNothing) {
  const nlohmann::json tree = after("action mail.add-account; " + filled_and_saved(alice, "not-her-password"));

  ASSERT_TRUE(setup_sheet_of(tree).has_value());
  EXPECT_EQ(setup_sheet_error(tree), "IMAP login failed: authentication failed \u2014 check the username and password");
  // A failed verification creates neither file.
  EXPECT_FALSE(std::filesystem::exists(config_folder() / "accounts.json"));
  EXPECT_FALSE(std::filesystem::exists(config_folder() / "vault.json"));
}

// The login name stays Alice's, so the same servers accept the account under its new
// address.
TEST_F(AccountSetupWithServers, EditingTheAddressMovesTheAccountToItsNewId) {
  // The first run adds the account; the second opens its settings by index 0 and saves it with the
  // new address.
  ASSERT_FALSE(setup_sheet_of(after("action mail.add-account; " + filled_and_saved(alice, alice_password))));
  const std::string renamed = "alice.smith@example.test";

  const nlohmann::json tree =
      after("action mail.account-settings:0 invoke; " + filled_and_saved(renamed, alice_password));

  EXPECT_FALSE(setup_sheet_of(tree).has_value());
  // Only the new id remains in both files, so the account is moved rather than copied.
  EXPECT_EQ(stored_ids(), std::vector<std::string>{renamed});
  EXPECT_EQ(vault_ids(), std::vector<std::string>{renamed});
  // The renamed account still shows the seeded mail.
  EXPECT_NE(tree.dump().find("Quarterly figures"), std::string::npos);
}

}  // namespace
