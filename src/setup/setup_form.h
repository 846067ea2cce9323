#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/account_config.h"
#include "engine/engine_request.h"
#include "setup/setup_field.h"

namespace mail::setup {

// What the setup sheet's controls hold: the eight fields as typed, the two TLS
// switches and the sign-in choice, with the OAuth provider the address names.
struct SetupForm {
  std::array<std::string, field_count> fields;
  bool imap_tls = true;
  bool smtp_tls = true;
  engine::AuthKind auth = engine::AuthKind::Password;
  std::optional<engine::OAuthProvider> oauth_provider;

  // The form showing `config`, its password included; the ports as decimal text.
  static SetupForm showing(const engine::StoredConfig& config);

  [[nodiscard]] std::string& operator[](SetupField field) { return fields[index_of(field)]; }
  [[nodiscard]] const std::string& operator[](SetupField field) const { return fields[index_of(field)]; }

  friend bool operator==(const SetupForm&, const SetupForm&) = default;
};

// A blank account on the implicit-TLS ports, signing in by password.
engine::StoredConfig blank_config();

// The settings the form describes. Names and hosts are taken as typed; a port that
// is not a number from 0 to 65535 (with an optional "+") reads as its protocol's
// implicit-TLS port; the password is empty while the account signs in by OAuth.
engine::StoredConfig read_form(const SetupForm& form);

// A port field's text, trimmed; `fallback` when it is not a 16-bit decimal number.
std::uint16_t read_port(std::string_view text, std::uint16_t fallback);

// Switching TLS also moves the port to the protocol's usual one for that choice.
void set_imap_tls(SetupForm& form, bool on);
void set_smtp_tls(SetupForm& form, bool on);

// The provider that signs the address in by OAuth; none without an "@".
std::optional<engine::OAuthProvider> oauth_provider_of(std::string_view address);

}  // namespace mail::setup
