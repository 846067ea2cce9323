/*
 * Copies discovered settings onto a stored account configuration. Hosts, ports and TLS switches
 * are overwritten unconditionally, while sign-in kind and display name change only under the
 * conditions below.
 */
#include "autoconfig/apply_settings.h"

#include "platform/text/ascii.h"

namespace mail::autoconfig {

void apply_discovered_settings(engine::StoredConfig& config, const DiscoveredSettings& settings) {
  config.imap_host = settings.imap_host;
  config.smtp_host = settings.smtp_host;
  config.imap_port = settings.imap_port;
  config.smtp_port = settings.smtp_port;
  config.imap_tls = settings.imap_tls;
  config.smtp_tls = settings.smtp_tls;
  if (settings.oauth) config.auth = engine::AuthKind::OAuth;
  // A display name of only blanks counts as empty and is replaced. A provider that gives no name
  // leaves the stored one as it is.
  if (orvo::text::trim_blanks(config.display_name).empty() && settings.display_name) {
    config.display_name = *settings.display_name;
  }
}

}  // namespace mail::autoconfig
