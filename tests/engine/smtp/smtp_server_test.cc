/*
 * Checks smtp_server_of and redirected. Configured settings become a server whose host is trimmed
 * of surrounding whitespace and whose port 0 means 465. Security follows the port alone: 465 is
 * implicit TLS and any other port shown is STARTTLS. redirected swaps in another port from
 * PortRedirects but keeps the security of the port the server was named with.
 */
#include "engine/smtp/smtp_server.h"

#include <gtest/gtest.h>

namespace mail::engine::smtp {
namespace {

TEST(SmtpServer, ThePortAloneDecidesHowTheConnectionIsSecured) {
  const struct {
    std::uint16_t configured;
    SmtpServer expected;
  } cases[] = {
      {465, {"smtp.example.test", 465, SmtpSecurity::implicit_tls}},
      {0, {"smtp.example.test", 465, SmtpSecurity::implicit_tls}},
      {587, {"smtp.example.test", 587, SmtpSecurity::starttls}},
      {25, {"smtp.example.test", 25, SmtpSecurity::starttls}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.configured);
    // The TLS switch is off: it has no say.
    const auto server =
        smtp_server_of({.smtp_host = " smtp.example.test\t", .smtp_port = c.configured, .smtp_tls = false});
    ASSERT_TRUE(server.has_value());
    EXPECT_EQ(server->host, c.expected.host);
    EXPECT_EQ(server->port, c.expected.port);
    EXPECT_EQ(server->security, c.expected.security);
  }
  // A host of only spaces counts as no host, so the result is an error rather than a server.
  EXPECT_EQ(smtp_server_of({.smtp_host = "  "}).error(), "no SMTP host");
}

TEST(SmtpServer, ARedirectedServerKeepsTheSecurityOfThePortItWasNamedWith) {
  // 465 is reached at 20465 but stays implicit TLS, and 587 at 20587 stays STARTTLS. Port 25 has
  // no entry, so it is left as it was.
  const PortRedirects redirects{{465, 20465}, {587, 20587}};
  const struct {
    SmtpServer named;
    SmtpServer reached;
  } cases[] = {
      {{"localhost", 465, SmtpSecurity::implicit_tls}, {"localhost", 20465, SmtpSecurity::implicit_tls}},
      {{"localhost", 587, SmtpSecurity::starttls}, {"localhost", 20587, SmtpSecurity::starttls}},
      {{"localhost", 25, SmtpSecurity::starttls}, {"localhost", 25, SmtpSecurity::starttls}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named.port);
    const SmtpServer reached = redirected(c.named, redirects);
    EXPECT_EQ(reached.port, c.reached.port);
    EXPECT_EQ(reached.security, c.reached.security);
  }
}

}  // namespace
}  // namespace mail::engine::smtp
