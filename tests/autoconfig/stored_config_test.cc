/*
 * Checks the two ways a StoredConfig gets its servers. apply_fallback_guess builds imap. and smtp.
 * hosts under the lowercased domain on TLS ports 993 and 465. apply_discovered_settings copies
 * found servers in as given. Both fill only a blank display name, and neither function takes OAuth
 * away.
 */
#include <gtest/gtest.h>

#include "autoconfig/apply_settings.h"
#include "autoconfig/fallback_guess.h"

namespace mail::autoconfig {
namespace {

using engine::AuthKind;
using engine::StoredConfig;

// Mimics what a user typed: a mixed-case domain, plaintext ports, and blank names. Each test can
// then see which fields a function overwrites, and that the password is left alone.
StoredConfig typed_config() {
  return {.display_name = "",
          .email = "mira@Example.ORG",
          .imap_host = "old-imap",
          .imap_port = 143,
          .imap_tls = false,
          .smtp_host = "old-smtp",
          .smtp_port = 587,
          .smtp_tls = false,
          .username = "",
          .password = "secret"};
}

TEST(FallbackGuess, GuessesHostsUnderTheDomainAndFillsBlankNames) {
  StoredConfig config = typed_config();
  // The hosts use "example.org" in lowercase, while the username keeps the address exactly as
  // typed. The display name becomes the local part "mira".
  apply_fallback_guess(config, "mira@Example.ORG");
  StoredConfig expected = typed_config();
  expected.imap_host = "imap.example.org";
  expected.smtp_host = "smtp.example.org";
  expected.imap_port = 993;
  expected.smtp_port = 465;
  expected.imap_tls = true;
  expected.smtp_tls = true;
  expected.username = "mira@Example.ORG";
  expected.display_name = "mira";
  EXPECT_EQ(config, expected);
}

TEST(FallbackGuess, KeepsNamesTheUserGaveAndSignInAsItIs) {
  StoredConfig config = typed_config();
  config.username = "m.stone";
  config.display_name = "Mira Stone";
  config.auth = AuthKind::OAuth;
  apply_fallback_guess(config, "mira@example.org");
  EXPECT_EQ(config.username, "m.stone");
  EXPECT_EQ(config.display_name, "Mira Stone");
  EXPECT_EQ(config.auth, AuthKind::OAuth);

  StoredConfig unchanged = typed_config();
  // Without an '@' there is no domain to guess from, so nothing changes, hosts included.
  apply_fallback_guess(unchanged, "no-at-sign");
  EXPECT_EQ(unchanged, typed_config());
}

// Found values win even when they are weaker, such as port 143 or SMTP without TLS.
TEST(ApplyDiscoveredSettings, TakesServersAndOnlyAddsOAuthAndABlankDisplayName) {
  const DiscoveredSettings found{.imap_host = "imap.example.org",
                                 .smtp_host = "smtp.example.org",
                                 .display_name = "Example Mail",
                                 .imap_port = 143,
                                 .smtp_port = 587,
                                 .imap_tls = true,
                                 .smtp_tls = false,
                                 .oauth = true};
  StoredConfig config = typed_config();
  // A display name of only spaces counts as blank, so it is replaced by the provider's "Example
  // Mail".
  config.display_name = "  ";
  apply_discovered_settings(config, found);
  EXPECT_EQ(config.imap_host, "imap.example.org");
  EXPECT_EQ(config.smtp_host, "smtp.example.org");
  EXPECT_EQ(config.imap_port, 143);
  EXPECT_EQ(config.smtp_port, 587);
  EXPECT_TRUE(config.imap_tls);
  EXPECT_FALSE(config.smtp_tls);
  EXPECT_EQ(config.auth, AuthKind::OAuth);
  EXPECT_EQ(config.display_name, "Example Mail");
  EXPECT_EQ(config.password, "secret");

  DiscoveredSettings password_provider = found;
  password_provider.oauth = false;
  // A provider without OAuth does not switch auth back to a password.
  apply_discovered_settings(config, password_provider);
  EXPECT_EQ(config.auth, AuthKind::OAuth);

  // A real display name is never overwritten by the provider's name.
  config.display_name = "Mira";
  apply_discovered_settings(config, found);
  EXPECT_EQ(config.display_name, "Mira");
}

}  // namespace
}  // namespace mail::autoconfig
