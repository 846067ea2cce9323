#pragma once

#include <optional>
#include <string_view>

namespace mail::autoconfig {

struct AddressParts {
  std::string_view local_part;
  std::string_view domain;
};

// The address split at its first "@"; none without one.
std::optional<AddressParts> split_address(std::string_view address);

// The part of a domain before its first dot, or the whole domain without one.
std::string_view first_label(std::string_view domain);

}  // namespace mail::autoconfig
