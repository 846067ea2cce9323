#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/text/ascii.h"

namespace mail::engine::imap {

// Keywords (OK, FETCH, NIL, system flags ...) are case-insensitive, and servers do
// send "* 3 fetch" or "\SEEN": they are compared in upper case, ASCII only.

inline std::string upper_case(std::string_view word) {
  std::string upper(word);
  std::ranges::transform(upper, upper.begin(), orvo::text::ascii_upper);
  return upper;
}

// `keyword` is given in upper case.
constexpr bool is_keyword(std::string_view word, std::string_view keyword) {
  return orvo::text::equals_ignoring_ascii_case(word, keyword);
}

}  // namespace mail::engine::imap
