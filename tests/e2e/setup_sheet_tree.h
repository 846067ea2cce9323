#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace orvo::e2e {

// The account setup sheet in an accessibility tree, when it is open.
std::optional<nlohmann::json> setup_sheet_of(const nlohmann::json& tree);

// The sheet's child whose id is `id`; null when the sheet does not show it.
nlohmann::json setup_control(const nlohmann::json& tree, const std::string& id);

// The value of the sheet's field number `index`.
std::string setup_field_value(const nlohmann::json& tree, int index);

// The line the sheet shows under its fields, empty when there is none.
std::string setup_sheet_error(const nlohmann::json& tree);

}  // namespace orvo::e2e
