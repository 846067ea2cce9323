#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orvo::ui {

// A `{ $name }` placeable: filled from the arguments when a message is formatted.
struct FluentVariable {
  std::string name;
  friend bool operator==(const FluentVariable&, const FluentVariable&) = default;
};

struct FluentVariant;

// A `{ $name -> [key] … *[key] … }` placeable: one of its variants, chosen by the
// argument `name` (see format_pattern).
struct FluentSelect {
  std::string selector;
  std::vector<FluentVariant> variants;
  std::size_t default_variant = 0;  // the one marked "*"
  friend bool operator==(const FluentSelect&, const FluentSelect&);
};

using FluentElement = std::variant<std::string, FluentVariable, FluentSelect>;

// The value of one message: literal text and placeables, in order.
struct FluentPattern {
  std::vector<FluentElement> elements;
  friend bool operator==(const FluentPattern&, const FluentPattern&) = default;
};

// "[key] value": a number, a plural category ("one", "other" …) or any other name.
struct FluentVariant {
  std::string key;
  FluentPattern value;
  friend bool operator==(const FluentVariant&, const FluentVariant&) = default;
};

inline bool operator==(const FluentSelect&, const FluentSelect&) = default;

struct FluentArg {
  std::string name;
  std::string value;
};

// The pattern with every placeable replaced by its argument; a placeable without an
// argument stays visible as "{$name}" so that the omission shows on screen. A select
// takes the variant whose key is its argument itself, else, for a whole number, the
// one named by the number's plural category in `locale`, else its default variant.
std::string format_pattern(const FluentPattern& pattern, const std::vector<FluentArg>& args, std::string_view locale);

}  // namespace orvo::ui
