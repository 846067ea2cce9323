/*
 * Integration tests against a real Dovecot started anew for each test. They cover password logins
 * over implicit TLS and STARTTLS, XOAUTH2 logins judged by a local token introspection server, and
 * seeded messages read back with their UIDs and flags. They also cover the courier-like and
 * provider-like layouts. IMAP goes out as raw text through command, which writes one tagged line
 * and reads until that tag's answer or a continuation arrives.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "integration/dovecot_server.h"
#include "integration/read_until.h"
#include "integration/results.h"
#include "integration/token_introspection_server.h"
#include "platform/net/connection.h"

namespace orvo::test_servers {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

const std::string alice = "alice@example.test";
const std::string alice_password = "alice-secret";

class DovecotTest : public ::testing::Test {
 protected:
  // Members initialize in declaration order. The certificates and the token server therefore exist
  // before Dovecot, which needs the server certificate and tokens->url(), and tls comes after the
  // certificates whose CA it trusts.
  TestCertificates certificates = require(TestCertificates::create());
  std::unique_ptr<TokenIntrospectionServer> tokens = require(TokenIntrospectionServer::start());
  DovecotServer dovecot =
      require(DovecotServer::start(certificates, {.users = {{.name = alice, .password = alice_password}},
                                                  .oauth_introspection_url = tokens->url()}));
  std::unique_ptr<net::Runtime> runtime = require(net::Runtime::create(2));
  net::TlsConfig tls = require(net::TlsConfig::with_extra_trust_anchor(certificates.ca()));

  net::Connection connect_imaps() {
    // Each session opens with an untagged greeting. Reading it here means the next command's
    // answer starts clean.
    auto imap = require(net::Connection::connect_tls(*runtime, tls, "localhost", dovecot.imaps_port()));
    EXPECT_THAT(require(read_until(imap, "\r\n")), StartsWith("* OK"));
    return imap;
  }

  void TearDown() override {
    // Dovecot's log is shown only for a failing test, where it may explain a refused login or a
    // missing mailbox.
    if (HasFailure()) std::cerr << "Dovecot's log:\n" << dovecot.log();
  }
};

// Whether a complete line of `received` is the answer tagged `tag` or a request to go on.
bool has_answer(const std::string& received, const std::string& tag) {
  // Only complete CRLF-terminated lines count, so an answer split across reads matches once its
  // line break has arrived. A "+" continuation also counts, which lets AUTHENTICATE go on.
  std::size_t start = 0;
  for (std::size_t end; (end = received.find("\r\n", start)) != std::string::npos; start = end + 2) {
    const std::string_view line(received.data() + start, end - start);
    if (line.starts_with(tag + " ") || line.starts_with("+")) return true;
  }
  return false;
}

std::string read_answer(net::Connection& imap, const std::string& tag) {
  std::string received;
  while (!has_answer(received, tag)) received += require(imap.read_some());
  return received;
}

std::string command(net::Connection& imap, const std::string& tag, const std::string& text) {
  require(imap.write_all(tag + " " + text + "\r\n"));
  return read_answer(imap, tag);
}

std::string login(net::Connection& imap, const std::string& tag, const std::string& user, const std::string& password) {
  // Both values are sent as IMAP quoted strings. The test's name and passwords contain no quote or
  // backslash needing an escape.
  return command(imap, tag, "LOGIN \"" + user + "\" \"" + password + "\"");
}

std::string base64(std::string_view bytes) {
  // EVP_EncodeBlock writes 4 characters per started 3 bytes, then a NUL, hence the extra byte. For
  // 5 bytes the buffer holds 9 and the returned length of 8 is kept.
  std::string encoded(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int length =
      ::EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  encoded.resize(static_cast<std::size_t>(length));
  return encoded;
}

std::string authenticate_xoauth2(net::Connection& imap, const std::string& user, const std::string& token) {
  // The XOAUTH2 initial response consists of a user= field and an auth=Bearer field, each ending
  // in \x01, with one more \x01 closing it. It is sent base64-encoded on the command line itself.
  const std::string response = "user=" + user + "\x01" + "auth=Bearer " + token + "\x01\x01";
  const std::string answer = command(imap, "a", "AUTHENTICATE XOAUTH2 " + base64(response));
  if (!answer.starts_with("+")) return answer;
  // A refusal first comes as a challenge carrying the details; the client answers it
  // with an empty line to hear the verdict.
  require(imap.write_all("\r\n"));
  return read_answer(imap, "a");
}

std::string message_with_id(const std::string& message_id) {
  return "From: Bob <bob@example.test>\r\nTo: " + alice + "\r\nSubject: Hello\r\nMessage-ID: " + message_id +
         "\r\n\r\nHello, Alice.\r\n";
}

TEST_F(DovecotTest, PasswordLoginsOverImplicitTlsSeeTheStandardMailboxes) {
  auto imap = connect_imaps();
  EXPECT_THAT(login(imap, "a", alice, "wrong"), HasSubstr("a NO [AUTHENTICATIONFAILED]"));
  // A failed login does not spoil the connection for the next attempt.
  EXPECT_THAT(login(imap, "b", alice, alice_password), HasSubstr("b OK"));

  // The standard layout puts each mailbox at the top with "/" as separator. Every mailbox but
  // INBOX must also carry a special-use flag spelled like its name, such as \Sent for Sent.
  const std::string listing = command(imap, "c", "LIST \"\" \"*\"");
  for (const std::string_view name : standard_mailboxes) {
    const std::string mailbox(name);
    EXPECT_THAT(listing, HasSubstr(" \"/\" " + mailbox + "\r\n"));
    if (mailbox != "INBOX") {
      EXPECT_THAT(listing, HasSubstr("\\" + mailbox + ") \"/\" " + mailbox));
    }
  }
}

TEST_F(DovecotTest, ThePlainPortUpgradesWithStartTls) {
  auto imap = require(net::Connection::connect_plain(*runtime, tls, "localhost", dovecot.imap_port()));
  // The plain port's greeting must advertise STARTTLS before the upgrade is tried.
  EXPECT_THAT(require(read_until(imap, "\r\n")), HasSubstr("STARTTLS"));
  EXPECT_THAT(command(imap, "a", "STARTTLS"), HasSubstr("a OK"));
  // After the tagged OK, the TLS handshake runs on the same connection, so the LOGIN after it
  // travels encrypted.
  ASSERT_TRUE(imap.start_tls().has_value());
  EXPECT_THAT(login(imap, "b", alice, alice_password), HasSubstr("b OK"));
}

TEST_F(DovecotTest, XOAuth2LoginsFollowTheIntrospectionEndpoint) {
  // Both tokens are granted and one is then revoked, so the two cases differ only in what
  // introspection reports.
  tokens->grant("alice-token", alice);
  tokens->grant("revoked-token", alice);
  tokens->revoke("revoked-token");
  const struct {
    const char* token;
    const char* answer;
  } cases[] = {{"alice-token", "a OK"}, {"revoked-token", "a NO"}};
  for (const auto& [token, answer] : cases) {
    SCOPED_TRACE(token);
    // Each case gets a new connection, so one case's refusal cannot affect the next.
    auto imap = connect_imaps();
    EXPECT_THAT(authenticate_xoauth2(imap, alice, token), HasSubstr(answer));
  }
}

TEST_F(DovecotTest, SeededMessagesKeepTheirOrderAndFlags) {
  // The flags are Maildir letters: S gives \Seen, F \Flagged and R \Answered, as the expected
  // values below show, and an empty string sets none.
  const SeedMessage inbox[] = {{.raw = message_with_id("<one@example.test>"), .flags = "S"},
                               {.raw = message_with_id("<two@example.test>"), .flags = ""},
                               {.raw = message_with_id("<three@example.test>"), .flags = "SF"}};
  const SeedMessage sent[] = {{.raw = message_with_id("<sent@example.test>"), .flags = "S"}};
  require(dovecot.seed(alice, "INBOX", inbox));
  require(dovecot.seed(alice, "Sent", sent));

  auto imap = connect_imaps();
  ASSERT_THAT(login(imap, "a", alice, alice_password), HasSubstr("a OK"));
  EXPECT_THAT(command(imap, "b", "SELECT INBOX"), HasSubstr("* 3 EXISTS"));
  // Seeding a mailbox Dovecot has already indexed carries on after its last UID.
  const SeedMessage later[] = {{.raw = message_with_id("<four@example.test>"), .flags = "R"}};
  require(dovecot.seed(alice, "INBOX", later));

  // UIDs count from 1 in each mailbox, so the one Sent message also has UID 1. The INBOX's fourth
  // message goes on at 4 even though it was seeded after SELECT.
  const std::vector<StoredMessage> stored_inbox = {
      {.uid = 1, .flags = {"\\Seen"}, .message_id = "<one@example.test>"},
      {.uid = 2, .flags = {}, .message_id = "<two@example.test>"},
      {.uid = 3, .flags = {"\\Flagged", "\\Seen"}, .message_id = "<three@example.test>"},
      {.uid = 4, .flags = {"\\Answered"}, .message_id = "<four@example.test>"}};
  const std::vector<StoredMessage> stored_sent = {{.uid = 1, .flags = {"\\Seen"}, .message_id = "<sent@example.test>"}};
  EXPECT_EQ(require(dovecot.read_back(alice, "INBOX")), stored_inbox);
  EXPECT_EQ(require(dovecot.read_back(alice, "Sent")), stored_sent);
}

// A server of its own for each arrangement of folders, logged in over implicit TLS.
struct LaidOutDovecot {
  // certificates is declared before dovecot and so is built first, even though dovecot is set in
  // the initializer list. imap and greeting come last, leaving each instance connected and greeted
  // but not logged in.
  explicit LaidOutDovecot(MailboxLayout layout)
      : dovecot(require(DovecotServer::start(
            certificates, {.users = {{.name = alice, .password = alice_password}}, .layout = layout}))) {}

  TestCertificates certificates = require(TestCertificates::create());
  DovecotServer dovecot;
  std::unique_ptr<net::Runtime> runtime = require(net::Runtime::create(2));
  net::TlsConfig tls = require(net::TlsConfig::with_extra_trust_anchor(certificates.ca()));
  net::Connection imap = require(net::Connection::connect_tls(*runtime, tls, "localhost", dovecot.imaps_port()));
  std::string greeting = require(read_until(imap, "\r\n"));
};

TEST(DovecotLayoutTest, TheCourierLikeServerKeepsFoldersBelowInboxAndOffersNeitherMoveNorSpecialUse) {
  LaidOutDovecot server(MailboxLayout::courier_like);
  const std::string logged_in = login(server.imap, "a", alice, alice_password);
  ASSERT_THAT(logged_in, HasSubstr("a OK"));
  const std::string asked = command(server.imap, "b", "CAPABILITY");
  // The greeting, the LOGIN answer and the CAPABILITY reply each carry a capability list, and all
  // three must follow the reduced imap_capability line.
  for (const std::string& capabilities : {server.greeting, logged_in, asked}) {
    EXPECT_THAT(capabilities, HasSubstr("IMAP4rev1"));
    EXPECT_THAT(capabilities, HasSubstr(" UIDPLUS"));
    EXPECT_THAT(capabilities, Not(HasSubstr(" MOVE")));
    EXPECT_THAT(capabilities, Not(HasSubstr("SPECIAL-USE")));
  }
  // The prefix "INBOX." and separator "." are those of courier_layout.
  EXPECT_THAT(command(server.imap, "c", "NAMESPACE"), HasSubstr("* NAMESPACE ((\"INBOX.\" \".\")) NIL NIL\r\n"));
  const std::string listing = command(server.imap, "d", "LIST \"\" \"*\"");
  EXPECT_THAT(listing, HasSubstr("(\\HasNoChildren) \".\" INBOX.Trash\r\n"));
  // With the special uses left out, no folder may be marked \Trash even though INBOX.Trash exists.
  EXPECT_THAT(listing, Not(HasSubstr("\\Trash")));
}

TEST(DovecotLayoutTest, TheProviderLikeServerMarksItsFoldersWithTheirSpecialUse) {
  LaidOutDovecot server(MailboxLayout::provider_like);
  ASSERT_THAT(login(server.imap, "a", alice, alice_password), HasSubstr("a OK"));
  // RETURN (SPECIAL-USE) asks for the marks explicitly. Names with spaces or brackets come back
  // quoted, while Drafts does not.
  const std::string listing = command(server.imap, "b", "LIST \"\" \"*\" RETURN (SPECIAL-USE)");
  for (const char* line : {"\\Sent) \"/\" \"Sent Items\"\r\n", "\\Trash) \"/\" \"Deleted Items\"\r\n",
                           "\\Junk) \"/\" \"Junk E-mail\"\r\n", "\\All) \"/\" \"[Gmail]/All Mail\"\r\n",
                           "\\Drafts) \"/\" Drafts\r\n"}) {
    EXPECT_THAT(listing, HasSubstr(line));
  }
  // With an empty prefix and '/' as separator, seed passes "[Gmail]/All Mail" to maildir_folder
  // unchanged, and read_back must find the one message there.
  require(server.dovecot.seed(alice, "[Gmail]/All Mail", std::vector<SeedMessage>{{.raw = message_with_id("<a@b>")}}));
  EXPECT_EQ(require(server.dovecot.read_back(alice, "[Gmail]/All Mail")).size(), 1u);
}

}  // namespace
}  // namespace orvo::test_servers
