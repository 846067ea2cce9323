/*
 * Fills what it can of the setup form from the typed address alone, without the network.
 */
#include "setup/address_step.h"

#include "autoconfig/email_domain.h"
#include "autoconfig/provider_table.h"
#include "platform/text/ascii.h"

namespace mail::setup {
namespace {

bool blank(std::string_view text) { return orvo::text::trim_blanks(text).empty(); }

void fill_if_blank(std::string& field, std::string_view value) {
  if (blank(field)) field = value;
}

void fill_servers(SetupForm& form, const autoconfig::DiscoveredSettings& row) {
  // Port and TLS switch follow the host: they are replaced only together with a blank host, so a
  // typed host keeps the user's port.
  if (blank(form[SetupField::ImapHost])) {
    form[SetupField::ImapHost] = row.imap_host;
    form[SetupField::ImapPort] = std::to_string(row.imap_port);
    form.imap_tls = row.imap_tls;
  }
  if (blank(form[SetupField::SmtpHost])) {
    form[SetupField::SmtpHost] = row.smtp_host;
    form[SetupField::SmtpPort] = std::to_string(row.smtp_port);
    form.smtp_tls = row.smtp_tls;
  }
}

}  // namespace

std::string typed_address(const SetupForm& form) {
  return std::string(orvo::text::trim_blanks(form[SetupField::Email]));
}

AddressOutcome fill_from_address(SetupForm& form) {
  const std::string address = typed_address(form);
  // Set before the address is checked, so an address without '@' also clears any provider left
  // over from earlier typing.
  form.oauth_provider = oauth_provider_of(address);
  const auto parts = autoconfig::split_address(address);
  if (!parts) return AddressOutcome::NoAddress;
  if (form.oauth_provider) form.auth = engine::AuthKind::OAuth;
  // When both hosts are typed, the step ends before the table is consulted, so the user name and
  // display name are not filled either.
  if (!blank(form[SetupField::ImapHost]) && !blank(form[SetupField::SmtpHost])) return AddressOutcome::HostsTyped;
  const auto row = autoconfig::lookup_provider(parts->domain);
  if (!row) return AddressOutcome::UnknownDomain;
  fill_if_blank(form[SetupField::Username], address);
  fill_if_blank(form[SetupField::DisplayName], parts->local_part);
  fill_servers(form, *row);
  if (row->oauth) form.auth = engine::AuthKind::OAuth;
  return AddressOutcome::KnownProvider;
}

}  // namespace mail::setup
