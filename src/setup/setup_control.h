#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "setup/setup_field.h"

namespace mail::setup {

// The sheet's controls besides its text fields.
enum class SetupButton : std::uint8_t {
  AuthPassword,
  AuthOAuth,
  OAuthSignIn,
  ImapTls,
  SmtpTls,
  Save,
  Cancel,
  Remove,
};

using SetupControl = std::variant<SetupField, SetupButton>;

// Every control's id starts so; it is both its accessibility id and the id its
// semantic actions arrive with.
inline constexpr std::string_view setup_id_prefix = "mail.setup:";

// "mail.setup:field:4", "mail.setup:save", …
std::string control_id(SetupControl control);
// The control an id names; none for other ids and for field numbers past the last.
std::optional<SetupControl> control_from_id(std::string_view id);

// What assistive technology calls the control.
std::string_view accessible_name(SetupControl control);

}  // namespace mail::setup
