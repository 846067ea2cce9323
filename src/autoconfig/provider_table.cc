/*
 * Holds a table of well-known providers and their fixed IMAP and SMTP servers. A domain picks the
 * first row whose first-label list or whole-domain list contains it, while an MX match picks a row
 * directly by MajorProvider. Both paths end in settings_of.
 */
#include "autoconfig/provider_table.h"

#include <algorithm>
#include <string>
#include <vector>

#include "autoconfig/email_domain.h"
#include "platform/text/ascii.h"

namespace mail::autoconfig {
namespace {

struct Server {
  std::string_view host;
  std::uint16_t port;
};

// first_labels is compared with the domain's first label, and whole_domains with the entire
// lower-cased domain.
struct ProviderRow {
  std::vector<std::string_view> first_labels;
  std::vector<std::string_view> whole_domains;
  Server imap;
  Server smtp;
  bool oauth;
};

// Tested in this order, the first hit winning: the major providers first, indexed by
// MajorProvider, then the smaller ones.
const std::vector<ProviderRow>& provider_rows() {
  // The first five rows must stay in MajorProvider order, because major_provider_settings indexes
  // this vector by the enum's value.
  static const std::vector<ProviderRow> rows{
      {{"gmail", "googlemail"}, {}, {"imap.gmail.com", 993}, {"smtp.gmail.com", 465}, true},
      {{"outlook", "hotmail", "live", "msn"},
       {"office365.com"},
       {"outlook.office365.com", 993},
       {"smtp.office365.com", 587},
       true},
      {{"yahoo", "ymail", "rocketmail"}, {}, {"imap.mail.yahoo.com", 993}, {"smtp.mail.yahoo.com", 465}, false},
      {{"fastmail"}, {}, {"imap.fastmail.com", 993}, {"smtp.fastmail.com", 465}, false},
      {{"icloud", "me", "mac"}, {}, {"imap.mail.me.com", 993}, {"smtp.mail.me.com", 587}, false},
      {{"gmx"}, {}, {"imap.gmx.net", 993}, {"mail.gmx.net", 587}, false},
      // "web" and "mail" begin many unrelated domains, so only the services' own count.
      {{}, {"web.de"}, {"imap.web.de", 993}, {"smtp.web.de", 587}, false},
      {{}, {"mail.com"}, {"imap.mail.com", 993}, {"smtp.mail.com", 587}, false},
      {{"zoho"}, {}, {"imap.zoho.com", 993}, {"smtp.zoho.com", 465}, false},
      {{"aol"}, {}, {"imap.aol.com", 993}, {"smtp.aol.com", 465}, false},
      // The provider's bridge program, which the user runs on this machine.
      {{"proton", "protonmail", "pm"}, {}, {"127.0.0.1", 1143}, {"127.0.0.1", 1025}, false},
  };
  return rows;
}

// For example, "hotmail.co.uk" has first label "hotmail" and picks the Microsoft row. A domain
// without a dot is its own first label, so "gmail" still matches.
bool chooses(const ProviderRow& row, std::string_view domain) {
  const std::string_view label = first_label(domain);
  return std::ranges::find(row.first_labels, label) != row.first_labels.end() ||
         std::ranges::find(row.whole_domains, domain) != row.whole_domains.end();
}

// TLS is always on and no display name is set, so apply_discovered_settings keeps the account's
// own name.
DiscoveredSettings settings_of(const ProviderRow& row) {
  return {.imap_host = std::string(row.imap.host),
          .smtp_host = std::string(row.smtp.host),
          .imap_port = row.imap.port,
          .smtp_port = row.smtp.port,
          .imap_tls = true,
          .smtp_tls = true,
          .oauth = row.oauth};
}

}  // namespace

std::optional<DiscoveredSettings> lookup_provider(std::string_view domain) {
  const std::string lowered = orvo::text::ascii_lowered(domain);
  const auto& rows = provider_rows();
  const auto row = std::ranges::find_if(rows, [&](const ProviderRow& each) { return chooses(each, lowered); });
  if (row == rows.end()) return std::nullopt;
  return settings_of(*row);
}

DiscoveredSettings major_provider_settings(MajorProvider provider) {
  // The enum's values 0 to 4 fall within the table's rows.
  return settings_of(provider_rows().at(static_cast<std::size_t>(provider)));
}

}  // namespace mail::autoconfig
