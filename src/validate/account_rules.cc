/*
 * Checks a stored configuration against the setup form's rules and collects every broken rule, as
 * a field with its message, in the fixed order of the calls below.
 */
#include "validate/account_rules.h"

#include "platform/text/ascii.h"

namespace mail::validate {
namespace {

bool blank(std::string_view text) { return orvo::text::trim_blanks(text).empty(); }

}  // namespace

std::vector<RuleFailure> check_account_rules(const engine::StoredConfig& config) {
  constexpr std::string_view bad_port = "Port must be 1-65535";
  std::vector<RuleFailure> failures;
  // Appends only broken rules, so the failures keep the order of the calls.
  const auto check = [&failures](bool broken, ConfigField field, std::string_view message) {
    if (broken) failures.push_back({field, message});
  };
  check(!config.email.contains('@'), ConfigField::email, "Enter a valid email address");
  check(blank(config.imap_host), ConfigField::imap_host, "IMAP host is required");
  check(blank(config.smtp_host), ConfigField::smtp_host, "SMTP host is required");
  check(blank(config.username), ConfigField::username, "Username is required");
  // Only zero is refused, and both ports share one message.
  check(config.imap_port == 0, ConfigField::imap_port, bad_port);
  check(config.smtp_port == 0, ConfigField::smtp_port, bad_port);
  return failures;
}

}  // namespace mail::validate
