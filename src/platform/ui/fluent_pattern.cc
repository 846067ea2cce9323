/*
 * Fills a parsed pattern with arguments. append_formatted walks the elements in order: it copies
 * text, replaces each variable with its argument's value, and recurses into whichever variant
 * chosen_variant picks for a select, so selects nested in variants are formatted the same way.
 */
#include "platform/ui/fluent_pattern.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

#include "platform/ui/plural_rules.h"

namespace orvo::ui {
namespace {

const FluentArg* argument(std::string_view name, const std::vector<FluentArg>& args) {
  // When names repeat, the first argument wins.
  const auto arg = std::ranges::find(args, name, &FluentArg::name);
  return arg != args.end() ? &*arg : nullptr;
}

std::optional<std::uint64_t> whole_number(std::string_view text) {
  std::uint64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // Accepts only unsigned decimal digits that fill the whole text: "3" gives 3, while "-1", "2.5",
  // "" and values beyond 64 bits give nothing.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

const FluentPattern& chosen_variant(const FluentSelect& select, const std::vector<FluentArg>& args,
                                    std::string_view locale) {
  const auto& variants = select.variants;
  const FluentArg* arg = argument(select.selector, args);
  if (arg == nullptr) return variants[select.default_variant].value;
  // An exact key beats the plural category, so a "[0]" variant catches the argument "0" before any
  // category does.
  auto exact = std::ranges::find(variants, arg->value, &FluentVariant::key);
  if (exact != variants.end()) return exact->value;
  if (const auto number = whole_number(arg->value)) {
    auto category = std::ranges::find(variants, plural_category(locale, *number), &FluentVariant::key);
    if (category != variants.end()) return category->value;
  }
  return variants[select.default_variant].value;
}

void append_formatted(std::string& text, const FluentPattern& pattern, const std::vector<FluentArg>& args,
                      std::string_view locale) {
  for (const FluentElement& element : pattern.elements) {
    if (const auto* literal = std::get_if<std::string>(&element)) {
      text += *literal;
    } else if (const auto* variable = std::get_if<FluentVariable>(&element)) {
      const FluentArg* arg = argument(variable->name, args);
      text += arg != nullptr ? arg->value : "{$" + variable->name + "}";
    } else {
      append_formatted(text, chosen_variant(std::get<FluentSelect>(element), args, locale), args, locale);
    }
  }
}

}  // namespace

std::string format_pattern(const FluentPattern& pattern, const std::vector<FluentArg>& args, std::string_view locale) {
  std::string text;
  append_formatted(text, pattern, args, locale);
  return text;
}

}  // namespace orvo::ui
