#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/account_config.h"

namespace mail::validate {

// The settings a rule can find fault with, named as the setup form's fields are.
enum class ConfigField : std::uint8_t { email, imap_host, smtp_host, username, imap_port, smtp_port };

struct RuleFailure {
  ConfigField field = ConfigField::email;
  std::string_view message;

  friend bool operator==(const RuleFailure&, const RuleFailure&) = default;
};

// Every rule the settings break, in the order the user is told of them: an address,
// both hosts, a user name and two usable ports. Empty when the settings may be tried
// against the servers.
std::vector<RuleFailure> check_account_rules(const engine::StoredConfig& config);

}  // namespace mail::validate
