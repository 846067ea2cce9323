#include "platform/ui/plural_rules.h"

#include <algorithm>
#include <array>

namespace orvo::ui {
namespace {

// Languages whose whole numbers are "one" for 1 and "other" for every other number.
constexpr std::array<std::string_view, 11> one_for_one{"da", "de", "el", "en", "es", "fi",
                                                       "it", "nb", "nl", "nn", "sv"};

std::string_view language_of(std::string_view locale) { return locale.substr(0, locale.find_first_of("-_")); }

}  // namespace

std::string_view plural_category(std::string_view locale, std::uint64_t count) {
  if (count == 1 && std::ranges::find(one_for_one, language_of(locale)) != one_for_one.end()) return "one";
  return "other";
}

}  // namespace orvo::ui
