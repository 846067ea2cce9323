/*
 * Checks that lookup_provider maps a mail domain to built-in server settings. Case is ignored, and
 * some rows match the whole domain while others match only the first label, so "hotmail.co.uk" and
 * bare "gmail" both resolve.
 */
#include "autoconfig/provider_table.h"

#include <gtest/gtest.h>

namespace mail::autoconfig {
namespace {

// One expectation per domain. Only the IMAP host, SMTP port and OAuth flag are compared.
struct Row {
  const char* domain;
  const char* imap_host;  // none expected when null
  std::uint16_t smtp_port = 0;
  bool oauth = false;
};

// "web.de" and "mail.com" match only as whole domains, so "web.example.com" and "mail.example.org"
// find nothing. "mygmail.com" misses because the first label must equal "gmail" exactly.
TEST(ProviderTable, ChoosesByFirstLabelOrWholeDomain) {
  const Row rows[] = {
      {"gmail.com", "imap.gmail.com", 465, true},
      {"GoogleMail.COM", "imap.gmail.com", 465, true},
      {"hotmail.co.uk", "outlook.office365.com", 587, true},
      {"office365.com", "outlook.office365.com", 587, true},
      {"ymail.com", "imap.mail.yahoo.com", 465},
      {"fastmail.fm", "imap.fastmail.com", 465},
      {"me.com", "imap.mail.me.com", 587},
      {"gmx.de", "imap.gmx.net", 587},
      {"web.de", "imap.web.de", 587},
      {"mail.com", "imap.mail.com", 587},
      {"zoho.eu", "imap.zoho.com", 465},
      {"aol.com", "imap.aol.com", 465},
      {"pm.me", "127.0.0.1", 1025},
      {"gmail", "imap.gmail.com", 465, true},
      {"web.example.com", nullptr},
      {"mail.example.org", nullptr},
      {"example.com", nullptr},
      {"mygmail.com", nullptr},
      {"", nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.domain);
    const auto settings = lookup_provider(row.domain);
    if (!row.imap_host) {
      EXPECT_EQ(settings, std::nullopt);
      continue;
    }
    // This stops the row before the dereferences below when no settings were found.
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->imap_host, row.imap_host);
    EXPECT_EQ(settings->smtp_port, row.smtp_port);
    EXPECT_EQ(settings->oauth, row.oauth);
  }
}

TEST(ProviderTable, RowsUseTlsAndGiveNoDisplayName) {
  // A full comparison shows that both TLS flags are set and that display_name stays at its
  // default. The proton rows point at local ports 1143 and 1025.
  EXPECT_EQ(lookup_provider("proton.me"), (DiscoveredSettings{.imap_host = "127.0.0.1",
                                                              .smtp_host = "127.0.0.1",
                                                              .imap_port = 1143,
                                                              .smtp_port = 1025,
                                                              .imap_tls = true,
                                                              .smtp_tls = true,
                                                              .oauth = false}));
  // The MX-based provider path and the domain table must give identical settings for Google.
  EXPECT_EQ(major_provider_settings(MajorProvider::Google), lookup_provider("gmail.com"));
}

}  // namespace
}  // namespace mail::autoconfig
