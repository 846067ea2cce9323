#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/account_config.h"

namespace mail::setup {

// The eight text fields of the setup sheet, numbered in the order the keyboard
// visits them.
enum class SetupField : std::uint8_t {
  DisplayName = 0,
  Email = 1,
  Username = 2,
  Password = 3,
  ImapHost = 4,
  ImapPort = 5,
  SmtpHost = 6,
  SmtpPort = 7,
};

inline constexpr std::size_t field_count = 8;

inline constexpr std::array<SetupField, field_count> all_fields{
    SetupField::DisplayName, SetupField::Email,    SetupField::Username, SetupField::Password,
    SetupField::ImapHost,    SetupField::ImapPort, SetupField::SmtpHost, SetupField::SmtpPort,
};

constexpr std::size_t index_of(SetupField field) { return static_cast<std::size_t>(field); }

// The field numbered `index`; none beyond the eighth.
std::optional<SetupField> field_at(std::size_t index);

// The password only exists while the account signs in with one.
bool shown_for(SetupField field, engine::AuthKind auth);

// The fields Tab visits, in order.
std::vector<SetupField> focus_order(engine::AuthKind auth);

// The field after `from` (before it, `backwards`) in the focus order, wrapping at both
// ends; from no field, or one not in the order, the first (last).
SetupField next_focus(std::optional<SetupField> from, engine::AuthKind auth, bool backwards);

// Whether Enter in `field` saves rather than moving on.
bool last_in_focus_order(SetupField field, engine::AuthKind auth);

}  // namespace mail::setup
