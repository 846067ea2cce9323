/*
 * Fills an account configuration with conventional server names derived from the address's domain,
 * for use when discovery found nothing.
 */
#include "autoconfig/fallback_guess.h"

#include <string>

#include "autoconfig/email_domain.h"
#include "platform/text/ascii.h"

namespace mail::autoconfig {

void apply_fallback_guess(engine::StoredConfig& config, std::string_view address) {
  const auto parts = split_address(address);
  if (!parts) return;
  const std::string domain = orvo::text::ascii_lowered(parts->domain);
  config.imap_host = "imap." + domain;
  config.smtp_host = "smtp." + domain;
  config.imap_port = 993;
  config.smtp_port = 465;
  config.imap_tls = true;
  config.smtp_tls = true;
  if (config.username.empty()) config.username = address;
  if (config.display_name.empty()) config.display_name = parts->local_part;
}

}  // namespace mail::autoconfig
