#include "platform/actions/humanize_identifier.h"

#include <algorithm>
#include <vector>

#include "platform/text/ascii.h"

namespace orvo::actions {
namespace {

using text::ascii_lower;
using text::ascii_upper;
using text::is_ascii_digit;
using text::is_ascii_lower;
using text::is_ascii_upper;

bool is_separator(char c) { return c == '_' || c == '-' || c == '.' || c == ' '; }

// A capital starts a word after a small letter or digit ("setRead"), and so does the
// last capital of a run when a small letter follows it ("HTMLBody").
bool starts_word(std::string_view text, std::size_t index) {
  if (index == 0 || !is_ascii_upper(text[index])) return false;
  const char before = text[index - 1];
  if (is_ascii_lower(before) || is_ascii_digit(before)) return true;
  return is_ascii_upper(before) && index + 1 < text.size() && is_ascii_lower(text[index + 1]);
}

std::vector<std::string> split_words(std::string_view identifier) {
  std::vector<std::string> words(1);
  for (std::size_t index = 0; index < identifier.size(); ++index) {
    const char c = identifier[index];
    if (is_separator(c)) {
      if (!words.back().empty()) words.emplace_back();
      continue;
    }
    if (starts_word(identifier, index) && !words.back().empty()) words.emplace_back();
    words.back() += c;
  }
  if (words.back().empty()) words.pop_back();
  return words;
}

// Acronyms keep their capitals; every other word is written in small letters.
std::string cased(std::string word) {
  const bool acronym = word.size() > 1 && std::ranges::none_of(word, is_ascii_lower);
  if (!acronym) std::ranges::transform(word, word.begin(), ascii_lower);
  return word;
}

}  // namespace

std::string humanize_identifier(std::string_view identifier) {
  std::string label;
  for (const std::string& word : split_words(identifier)) {
    if (!label.empty()) label += ' ';
    label += cased(word);
  }
  if (!label.empty()) label.front() = ascii_upper(label.front());
  return label;
}

}  // namespace orvo::actions
