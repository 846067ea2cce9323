/*
 * Reads an EHLO reply into capability keywords and AUTH mechanisms, all upper-cased so that offers
 * and offers_auth can compare exactly. Every line after the first is split on spaces. Its first
 * word is the keyword, and for AUTH the remaining words are the mechanisms.
 */
#include "engine/smtp/extensions.h"

#include <algorithm>
#include <ranges>

#include "platform/text/ascii.h"

namespace mail::engine::smtp {
namespace {

std::string upper(std::string_view text) {
  std::string word(text);
  std::ranges::transform(word, word.begin(), orvo::text::ascii_upper);
  return word;
}

// A run of spaces yields empty pieces, which are skipped; tabs are not separators.
std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> found;
  for (const auto part : std::views::split(text, ' ')) {
    if (!part.empty()) found.push_back(upper(std::string_view(part.begin(), part.end())));
  }
  return found;
}

}  // namespace

bool Extensions::offers(std::string_view keyword) const {
  // The match is exact, so callers must pass keywords in capitals.
  return std::ranges::find(keywords, keyword) != keywords.end();
}

bool Extensions::offers_auth(std::string_view mechanism) const {
  return std::ranges::find(auth_mechanisms, mechanism) != auth_mechanisms.end();
}

Extensions extensions_in(const Reply& ehlo) {
  Extensions extensions;
  for (const std::string& line : ehlo.lines | std::views::drop(1)) {
    std::vector<std::string> parts = words(line);
    if (parts.empty()) continue;
    std::string keyword = std::move(parts.front());
    // For "AUTH=LOGIN PLAIN", the first word keeps its tail "LOGIN" as a mechanism, giving keyword
    // AUTH with mechanisms LOGIN and PLAIN.
    if (keyword.starts_with("AUTH=")) {
      parts.front() = keyword.substr(5);
      keyword = "AUTH";
    } else {
      // Parameters of other keywords, such as the number after SIZE, are dropped.
      parts.erase(parts.begin());
    }
    // Mechanisms from several AUTH lines accumulate, duplicates included.
    if (keyword == "AUTH")
      extensions.auth_mechanisms.insert(extensions.auth_mechanisms.end(), parts.begin(), parts.end());
    extensions.keywords.push_back(std::move(keyword));
  }
  return extensions;
}

}  // namespace mail::engine::smtp
