/*
 * Answers which setup fields exist and in what order focus walks them. The order drops the
 * password field unless the account signs in with a password.
 */
#include "setup/setup_field.h"

#include <algorithm>

namespace mail::setup {

std::optional<SetupField> field_at(std::size_t index) {
  if (index >= field_count) return std::nullopt;
  return all_fields[index];
}

bool shown_for(SetupField field, engine::AuthKind auth) {
  return field != SetupField::Password || auth == engine::AuthKind::Password;
}

std::vector<SetupField> focus_order(engine::AuthKind auth) {
  std::vector<SetupField> order;
  std::ranges::copy_if(all_fields, std::back_inserter(order), [&](SetupField field) { return shown_for(field, auth); });
  return order;
}

SetupField next_focus(std::optional<SetupField> from, engine::AuthKind auth, bool backwards) {
  const std::vector<SetupField> order = focus_order(auth);
  const auto found = from ? std::ranges::find(order, *from) : order.end();
  // The order always holds at least the seven fields other than the password, so front and back
  // exist.
  if (found == order.end()) return backwards ? order.back() : order.front();
  const auto position = static_cast<std::size_t>(found - order.begin());
  // Adding the size before subtracting keeps the unsigned index from wrapping. With eight fields,
  // going backwards from position 0 gives 7, and going forwards from 7 gives 0.
  const std::size_t next = backwards ? (position + order.size() - 1) % order.size() : (position + 1) % order.size();
  return order[next];
}

bool last_in_focus_order(SetupField field, engine::AuthKind auth) { return focus_order(auth).back() == field; }

}  // namespace mail::setup
