/*
 * Picks the account setup sheet out of a dumped accessibility tree and reads its direct children:
 * a control by full id, a numbered field's value, and the first status child as the error text.
 * Each helper calls value() on the sheet, so the sheet must be showing.
 */
#include "setup_sheet_tree.h"

#include "program_fixture.h"

namespace orvo::e2e {

std::optional<nlohmann::json> setup_sheet_of(const nlohmann::json& tree) {
  return find_node(tree, "dialog", "Mail account setup");
}

nlohmann::json setup_control(const nlohmann::json& tree, const std::string& id) {
  const nlohmann::json sheet = setup_sheet_of(tree).value();
  for (const auto& child : sheet.at("children")) {
    if (child.value("id", "") == id) return child;
  }
  return nullptr;
}

std::string setup_field_value(const nlohmann::json& tree, int index) {
  return setup_control(tree, "mail.setup:field:" + std::to_string(index)).value("value", "");
}

std::string setup_sheet_error(const nlohmann::json& tree) {
  const nlohmann::json sheet = setup_sheet_of(tree).value();
  for (const auto& child : sheet.at("children")) {
    if (child.value("role", "") == "status") return child.at("label");
  }
  return "";
}

}  // namespace orvo::e2e
