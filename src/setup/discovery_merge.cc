/*
 * Folds a finished discovery into the form without overwriting the user's edits. merged_settings
 * applies the found settings, or the fallback guess, to the snapshot taken when the discovery
 * began. merge_discovery then compares that snapshot with what the form reads now. It writes each
 * server, the user name, the display name and the sign-in kind only where they still look
 * untouched.
 */
#include "setup/discovery_merge.h"

#include "autoconfig/apply_settings.h"
#include "autoconfig/email_domain.h"
#include "autoconfig/fallback_guess.h"
#include "platform/text/ascii.h"

namespace mail::setup {
namespace {

bool blank(std::string_view text) { return orvo::text::trim_blanks(text).empty(); }

engine::StoredConfig merged_settings(const engine::StoredConfig& at_start,
                                     const std::optional<autoconfig::DiscoveredSettings>& found,
                                     std::string_view address) {
  engine::StoredConfig merged = at_start;
  if (found) {
    autoconfig::apply_discovered_settings(merged, *found);
  } else {
    autoconfig::apply_fallback_guess(merged, address);
  }
  return merged;
}

// Member pointers let one write_server serve both IMAP and SMTP by naming one server's form field,
// form switch and config members.
struct ServerFields {
  SetupField host;
  SetupField port;
  bool SetupForm::*tls;
  std::string engine::StoredConfig::*config_host;
  std::uint16_t engine::StoredConfig::*config_port;
  bool engine::StoredConfig::*config_tls;
};

constexpr ServerFields imap{SetupField::ImapHost, SetupField::ImapPort, &SetupForm::imap_tls,
                            &engine::StoredConfig::imap_host, &engine::StoredConfig::imap_port,
                            &engine::StoredConfig::imap_tls};
constexpr ServerFields smtp{SetupField::SmtpHost, SetupField::SmtpPort, &SetupForm::smtp_tls,
                            &engine::StoredConfig::smtp_host, &engine::StoredConfig::smtp_port,
                            &engine::StoredConfig::smtp_tls};

void write_server(SetupForm& form, const ServerFields& server, const engine::StoredConfig& at_start,
                  const engine::StoredConfig& now, const engine::StoredConfig& merged) {
  // A server counts as untouched only with a blank host, the same port as at the start and the
  // same TLS switch. read_form turns an unparsable port into its default, so such text compares as
  // that default.
  const bool untouched = blank(form[server.host]) && now.*server.config_port == at_start.*server.config_port &&
                         form.*server.tls == at_start.*server.config_tls;
  if (!untouched) return;
  form[server.host] = merged.*server.config_host;
  form[server.port] = std::to_string(merged.*server.config_port);
  form.*server.tls = merged.*server.config_tls;
}

}  // namespace

void merge_discovery(SetupForm& form, const engine::StoredConfig& at_start,
                     const std::optional<autoconfig::DiscoveredSettings>& found, std::string_view address) {
  const engine::StoredConfig merged = merged_settings(at_start, found, address);
  const engine::StoredConfig now = read_form(form);
  write_server(form, imap, at_start, now, merged);
  write_server(form, smtp, at_start, now, merged);
  if (blank(form[SetupField::Username])) form[SetupField::Username] = address;
  if (blank(form[SetupField::DisplayName])) {
    const auto parts = autoconfig::split_address(address);
    form[SetupField::DisplayName] =
        !merged.display_name.empty() || !parts ? merged.display_name : std::string(parts->local_part);
  }
  // The sign-in kind moves to the merged one only while the user has left it as it was at the
  // start.
  if (form.auth == at_start.auth) form.auth = merged.auth;
}

}  // namespace mail::setup
