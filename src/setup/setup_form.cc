/*
 * Converts between stored account settings and the form's text fields. showing writes a config
 * into the fields, and read_form reads it back with ports parsed by read_port. blank_config
 * supplies TLS defaults for a new account, and the TLS setters keep each port in step with its
 * switch.
 */
#include "setup/setup_form.h"

#include <charconv>

#include "oauth/oauth_provider.h"
#include "platform/text/ascii.h"

namespace mail::setup {
namespace {

constexpr std::uint16_t imap_tls_port = 993;
constexpr std::uint16_t imap_plain_port = 143;
constexpr std::uint16_t smtp_tls_port = 465;
constexpr std::uint16_t smtp_submission_port = 587;

}  // namespace

SetupForm SetupForm::showing(const engine::StoredConfig& config) {
  SetupForm form;
  form[SetupField::DisplayName] = config.display_name;
  form[SetupField::Email] = config.email;
  form[SetupField::Username] = config.username;
  form[SetupField::Password] = config.password;
  form[SetupField::ImapHost] = config.imap_host;
  form[SetupField::ImapPort] = std::to_string(config.imap_port);
  form[SetupField::SmtpHost] = config.smtp_host;
  form[SetupField::SmtpPort] = std::to_string(config.smtp_port);
  form.imap_tls = config.imap_tls;
  form.smtp_tls = config.smtp_tls;
  form.auth = config.auth;
  // The provider is derived from the address rather than stored, so it is worked out again each
  // time a config is shown.
  form.oauth_provider = oauth_provider_of(config.email);
  return form;
}

engine::StoredConfig blank_config() {
  return {.imap_port = imap_tls_port, .imap_tls = true, .smtp_port = smtp_tls_port, .smtp_tls = true,
          .auth = engine::AuthKind::Password};
}

engine::StoredConfig read_form(const SetupForm& form) {
  // A password that was typed and then hidden by switching to OAuth is dropped, not saved.
  const bool password = form.auth == engine::AuthKind::Password;
  return {.display_name = form[SetupField::DisplayName],
          .email = form[SetupField::Email],
          .imap_host = form[SetupField::ImapHost],
          .imap_port = read_port(form[SetupField::ImapPort], imap_tls_port),
          .imap_tls = form.imap_tls,
          .smtp_host = form[SetupField::SmtpHost],
          .smtp_port = read_port(form[SetupField::SmtpPort], smtp_tls_port),
          .smtp_tls = form.smtp_tls,
          .username = form[SetupField::Username],
          .auth = form.auth,
          .password = password ? form[SetupField::Password] : std::string()};
}

std::uint16_t read_port(std::string_view text, std::uint16_t fallback) {
  text = orvo::text::trim_blanks(text);
  if (text.starts_with('+')) text.remove_prefix(1);
  // from_chars alone would take a leading "-" and stop at the first letter.
  if (text.empty() || !orvo::text::is_ascii_digit(text.front())) return fallback;
  // from_chars into a 16-bit value reports out of range for "70000", which also falls back; "+993"
  // and " 993 " both give 993.
  std::uint16_t port = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (error != std::errc() || end != text.data() + text.size()) return fallback;
  return port;
}

// Switching TLS overwrites any typed port with the switch's usual one: 993 when on, 143 when off.
void set_imap_tls(SetupForm& form, bool on) {
  form.imap_tls = on;
  form[SetupField::ImapPort] = std::to_string(on ? imap_tls_port : imap_plain_port);
}

// As with IMAP, a typed port is replaced: 465 when on, 587 when off.
void set_smtp_tls(SetupForm& form, bool on) {
  form.smtp_tls = on;
  form[SetupField::SmtpPort] = std::to_string(on ? smtp_tls_port : smtp_submission_port);
}

std::optional<engine::OAuthProvider> oauth_provider_of(std::string_view address) {
  // Without an '@' there is no provider to look up, so a partly typed address yields none.
  if (!address.contains('@')) return std::nullopt;
  return oauth::provider_for_address(address);
}

}  // namespace mail::setup
