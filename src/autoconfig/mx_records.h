#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mail::autoconfig {

struct MxRecord {
  std::uint16_t preference = 0;
  std::string host;

  friend bool operator==(const MxRecord&, const MxRecord&) = default;
};

// The MX records in a DNS-over-HTTPS JSON answer, most preferred first; records of
// equal preference keep the answer's order. Entries of other types, and entries whose
// data does not start with a numeric preference, are left out; text that is not a
// JSON object gives none.
std::vector<MxRecord> parse_mx_answer(std::string_view json_text);

}  // namespace mail::autoconfig
