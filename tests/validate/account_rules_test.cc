/*
 * Checks check_account_rules. It returns one field-and-message failure for each broken setting of
 * a stored account config, in the form's order, and an empty list when every setting is usable.
 */
#include "validate/account_rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace mail::validate {
namespace {

// Ports are left at their defaults, which the "usable" row shows pass the rules.
engine::StoredConfig usable_config() {
  return {.email = "ana@example.test",
          .imap_host = "imap.example.test",
          .smtp_host = "smtp.example.test",
          .username = "ana"};
}

TEST(AccountRules, EachBrokenSettingIsNamedWithItsMessage) {
  const struct {
    std::string name;
    std::function<void(engine::StoredConfig&)> change;
    std::vector<RuleFailure> expected;
  } rows[] = {
      {"usable", [](auto&) {}, {}},
      {"address without @", [](auto& c) { c.email = "ana.example.test"; },
       {{ConfigField::email, "Enter a valid email address"}}},
      {"blank IMAP host", [](auto& c) { c.imap_host = " \t"; }, {{ConfigField::imap_host, "IMAP host is required"}}},
      {"blank SMTP host", [](auto& c) { c.smtp_host = ""; }, {{ConfigField::smtp_host, "SMTP host is required"}}},
      {"blank user name", [](auto& c) { c.username = "  "; }, {{ConfigField::username, "Username is required"}}},
      {"port 0 on both",
       [](auto& c) { c.imap_port = c.smtp_port = 0; },
       {{ConfigField::imap_port, "Port must be 1-65535"}, {ConfigField::smtp_port, "Port must be 1-65535"}}},
      {"everything at once, in the order the form tells it",
       [](auto& c) { c = {.imap_port = 0, .smtp_port = 0}; },
       {{ConfigField::email, "Enter a valid email address"},
        {ConfigField::imap_host, "IMAP host is required"},
        {ConfigField::smtp_host, "SMTP host is required"},
        {ConfigField::username, "Username is required"},
        {ConfigField::imap_port, "Port must be 1-65535"},
        {ConfigField::smtp_port, "Port must be 1-65535"}}},
  };
  // Whitespace-only values count as blank, and port 0 fails on both sides. The last row assigns a
  // whole new config, emptying every string, and expects all six failures in form order.
  for (const auto& row : rows) {
    // Each row starts from a fresh usable config, so only its own change can fail.
    engine::StoredConfig config = usable_config();
    row.change(config);
    EXPECT_EQ(check_account_rules(config), row.expected) << row.name;
  }
}

}  // namespace
}  // namespace mail::validate
