#pragma once

#include <string>
#include <string_view>

namespace orvo::uri {

// `bytes` with every byte but the unreserved ones (ASCII letters, digits, "-", ".",
// "_" and "~") written as "%" and two upper-case hexadecimal digits, a space
// included: safe as a query value and as a form value alike.
std::string percent_encode(std::string_view bytes);

}  // namespace orvo::uri
