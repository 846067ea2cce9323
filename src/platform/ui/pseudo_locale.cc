/*
 * Pseudo-localises a pattern by swapping every ASCII letter in literal text for an accented form.
 * It rewrites select variants recursively, keeps other elements as they are, and wraps the result
 * in brackets.
 */
#include "platform/ui/pseudo_locale.h"

#include <array>
#include <string_view>

namespace orvo::ui {
namespace {

// Entries are indexed by the letter's distance from 'A' or 'a'. Each entry is a UTF-8 string, so
// one byte can become several.
constexpr std::array<std::string_view, 26> accented_upper = {"Å", "Ɓ", "Ç", "Đ", "É", "Ƒ", "Ĝ", "Ĥ", "Î",
                                                             "Ĵ", "Ķ", "Ļ", "Ṁ", "Ñ", "Ö", "Ƥ", "Ǫ", "Ŕ",
                                                             "Š", "Ŧ", "Û", "Ṽ", "Ŵ", "Ẋ", "Ý", "Ž"};
constexpr std::array<std::string_view, 26> accented_lower = {"å", "ƀ", "ç", "đ", "é", "ƒ", "ĝ", "ĥ", "î",
                                                             "ĵ", "ķ", "ļ", "ṁ", "ñ", "ö", "ƥ", "ǫ", "ŕ",
                                                             "š", "ŧ", "û", "ṽ", "ŵ", "ẋ", "ý", "ž"};

std::string accent(std::string_view text) {
  std::string accented;
  accented.reserve(text.size() * 2);
  // Bytes that are not ASCII letters, including existing multibyte UTF-8 sequences, are copied
  // unchanged.
  for (const char c : text) {
    if (c >= 'A' && c <= 'Z') {
      accented += accented_upper[static_cast<std::size_t>(c - 'A')];
    } else if (c >= 'a' && c <= 'z') {
      accented += accented_lower[static_cast<std::size_t>(c - 'a')];
    } else {
      accented += c;
    }
  }
  return accented;
}

FluentPattern accented(const FluentPattern& pattern) {
  FluentPattern pseudo;
  for (const FluentElement& element : pattern.elements) {
    if (const auto* literal = std::get_if<std::string>(&element)) {
      pseudo.elements.emplace_back(accent(*literal));
    } else if (const auto* select = std::get_if<FluentSelect>(&element)) {
      // The select is copied so its selector stays and only the variant values change. Variant
      // values are themselves patterns, which is why the function recurses.
      FluentSelect variants = *select;
      for (FluentVariant& variant : variants.variants) variant.value = accented(variant.value);
      pseudo.elements.emplace_back(std::move(variants));
    } else {
      pseudo.elements.push_back(element);
    }
  }
  return pseudo;
}

}  // namespace

FluentPattern pseudo_localize(const FluentPattern& pattern) {
  FluentPattern pseudo = accented(pattern);
  // The brackets are added after accenting, as separate literal elements at each end, so a
  // truncated text visibly lacks its closing bracket.
  pseudo.elements.insert(pseudo.elements.begin(), std::string("["));
  pseudo.elements.emplace_back(std::string("]"));
  return pseudo;
}

}  // namespace orvo::ui
