/*
 * Maps each setup control to a string id and an accessible name, and maps ids back to controls.
 * Fields are named by their number after "field:", and buttons by a suffix from one table that
 * also holds their accessible names. control_id and control_from_id therefore stay inverses as
 * long as the suffixes are unique.
 */
#include "setup/setup_control.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/variant/overloaded.h"

namespace mail::setup {
namespace {

constexpr std::string_view field_prefix = "field:";

struct ButtonNames {
  SetupButton button;
  std::string_view suffix;
  std::string_view accessible;
};

// names_of dereferences its search result without checking it, so every SetupButton needs exactly
// one row here; the eight rows match the eight buttons.
constexpr std::array<ButtonNames, 8> buttons{{
    {SetupButton::AuthPassword, "auth-password", "Password sign-in"},
    {SetupButton::AuthOAuth, "auth-oauth", "OAuth sign-in"},
    {SetupButton::OAuthSignIn, "oauth-sign-in", "Sign in with provider"},
    {SetupButton::ImapTls, "imap-tls", "IMAP TLS"},
    {SetupButton::SmtpTls, "smtp-tls", "SMTP TLS"},
    {SetupButton::Save, "save", "Save and verify"},
    {SetupButton::Cancel, "cancel", "Cancel"},
    {SetupButton::Remove, "remove", "Remove account"},
}};

// Indexed by field number, so the order must follow SetupField; for example, index 4 is "IMAP
// server".
constexpr std::array<std::string_view, field_count> field_names{
    "Display name", "Email address", "Username", "Password", "IMAP server", "IMAP port", "SMTP server", "SMTP port",
};

const ButtonNames& names_of(SetupButton button) { return *std::ranges::find(buttons, button, &ButtonNames::button); }

std::optional<SetupControl> field_from(std::string_view number) {
  std::size_t index = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), index);
  // Rejects an empty number, any sign (from_chars takes none for an unsigned type) and trailing
  // text. So "4" gives the IMAP host, while "4x" and "9" give none.
  if (number.empty() || error != std::errc() || end != number.data() + number.size()) return std::nullopt;
  const auto field = field_at(index);
  if (!field) return std::nullopt;
  return *field;
}

}  // namespace

std::string control_id(SetupControl control) {
  return std::visit(orvo::Overloaded{
                        [](SetupField field) {
                          return std::string(setup_id_prefix) + std::string(field_prefix) +
                                 std::to_string(index_of(field));
                        },
                        [](SetupButton button) { return std::string(setup_id_prefix) + std::string(names_of(button).suffix); },
                    },
                    control);
}

std::optional<SetupControl> control_from_id(std::string_view id) {
  if (!id.starts_with(setup_id_prefix)) return std::nullopt;
  id.remove_prefix(setup_id_prefix.size());
  // The field form is tried first; any other id must match a button suffix exactly.
  if (id.starts_with(field_prefix)) return field_from(id.substr(field_prefix.size()));
  const auto found = std::ranges::find(buttons, id, &ButtonNames::suffix);
  if (found == buttons.end()) return std::nullopt;
  return found->button;
}

std::string_view accessible_name(SetupControl control) {
  return std::visit(orvo::Overloaded{
                        [](SetupField field) { return field_names[index_of(field)]; },
                        [](SetupButton button) { return names_of(button).accessible; },
                    },
                    control);
}

}  // namespace mail::setup
