/*
 * Checks extensions_in against EHLO replies. The first line is the server's greeting and is
 * skipped. Each later line gives its first word, upper-cased, as a keyword. The words after AUTH,
 * or after the old "AUTH=" form, become the auth mechanisms, also upper-cased.
 */
#include "engine/smtp/extensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mail::engine::smtp {
namespace {

// In the Dovecot case, BURL's argument "imap" is not kept anywhere; only AUTH's words become
// mechanisms. "greeting line only" shows the first line is never read as an extension, even when
// it starts with AUTH.
TEST(Extensions, ReadsKeywordsAndAuthMechanismsOfRealServers) {
  const struct {
    const char* name;
    Reply ehlo;
    std::vector<std::string> keywords;
    std::vector<std::string> mechanisms;
  } cases[] = {
      {"aiosmtpd before STARTTLS",
       {250, {"localhost", "SIZE 33554432", "8BITMIME", "SMTPUTF8", "STARTTLS", "HELP"}},
       {"SIZE", "8BITMIME", "SMTPUTF8", "STARTTLS", "HELP"},
       {}},
      {"Dovecot submission",
       {250, {"mail.example.test", "8BITMIME", "AUTH PLAIN XOAUTH2", "BURL imap", "CHUNKING", "PIPELINING"}},
       {"8BITMIME", "AUTH", "BURL", "CHUNKING", "PIPELINING"},
       {"PLAIN", "XOAUTH2"}},
      {"old AUTH= form in lower case", {250, {"mx.example.test", "auth=login plain"}}, {"AUTH"}, {"LOGIN", "PLAIN"}},
      {"greeting line only", {250, {"AUTH PLAIN is only the server's name here"}}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Extensions extensions = extensions_in(c.ehlo);
    EXPECT_EQ(extensions.keywords, c.keywords);
    EXPECT_EQ(extensions.auth_mechanisms, c.mechanisms);
  }
}

}  // namespace
}  // namespace mail::engine::smtp
