#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace orvo::test_servers {

using TemplateValues = std::initializer_list<std::pair<std::string_view, std::string>>;

// `pattern` with every "{name}" of `values` replaced by its value: how the fixtures
// write the configuration files of the servers they start.
std::string fill_template(std::string_view pattern, TemplateValues values);

}  // namespace orvo::test_servers
