#pragma once

#include <cstdint>
#include <string_view>

namespace orvo::ui {

// The plural category of a whole number in `locale` ("en-US", "de"), as the keys of a
// localised text's variants name it: "one" or "other". The rules known are those of
// English and of the languages that share them; in any other language every number is
// "other", so that its texts choose by exact numbers and their default variant until
// its rules are added.
std::string_view plural_category(std::string_view locale, std::uint64_t count);

}  // namespace orvo::ui
