#include "draw/wrap_text.h"

#include <algorithm>

#include "platform/text/utf8.h"

namespace mail::draw {
namespace {

using orvo::ui::TextRenderer;
using orvo::ui::TextStyle;

struct Word {
  std::string_view blanks;  // written before it
  std::string_view text;
};

// Blanks after the last word are dropped: they would only pad the last line.
std::vector<Word> words_of(std::string_view paragraph) {
  std::vector<Word> words;
  std::size_t at = 0;
  while (true) {
    const std::size_t start = paragraph.find_first_not_of(' ', at);
    if (start == std::string_view::npos) return words;
    const std::size_t end = std::min(paragraph.find(' ', start), paragraph.size());
    words.push_back({paragraph.substr(at, start - at), paragraph.substr(start, end - start)});
    at = end;
  }
}

// Where the UTF-8 character starting at `at` ends.
std::size_t next_character(std::string_view text, std::size_t at) {
  ++at;
  while (at < text.size() && orvo::text::is_continuation_byte(text[at])) ++at;
  return at;
}

// Where the first `count` characters of `text` end; its size when it has fewer.
std::size_t after_characters(std::string_view text, std::size_t count) {
  std::size_t at = 0;
  for (; count > 0 && at < text.size(); --count) at = next_character(text, at);
  return at;
}

class LineBreaker {
 public:
  LineBreaker(const TextRenderer& text, const TextStyle& style, double max_width)
      : text_(text), style_(style), max_width_(max_width) {}

  void add(const Word& word) {
    std::string extended = line_;
    extended += word.blanks;
    extended += word.text;
    if (fits(extended)) {
      line_ = std::move(extended);
      return;
    }
    if (!line_.empty()) lines_.push_back(std::move(line_));
    start_line(word.text);
  }

  std::vector<std::string> finish() && {
    lines_.push_back(std::move(line_));
    return std::move(lines_);
  }

 private:
  [[nodiscard]] bool fits(std::string_view line) const { return text_.width(line, style_) <= max_width_; }

  // Cuts off whole lines until the rest fits; a last single character stays even when it
  // does not, as nothing narrower could take its place.
  void start_line(std::string_view word) {
    for (std::size_t cut = longest_fitting_prefix(word); cut < word.size(); cut = longest_fitting_prefix(word)) {
      lines_.emplace_back(word.substr(0, cut));
      word.remove_prefix(cut);
    }
    line_ = word;
  }

  // In bytes, and never less than one character. The length in characters is found by
  // doubling and then halving, so that a word of any length costs a few measurements
  // of about a line's width per line, never one of the whole word.
  [[nodiscard]] std::size_t longest_fitting_prefix(std::string_view word) const {
    std::size_t fitting = 1;
    std::size_t too_many = 2;
    while (true) {
      const std::size_t end = after_characters(word, too_many);
      if (!fits(word.substr(0, end))) break;
      if (end == word.size()) return end;
      fitting = too_many;
      too_many *= 2;
    }
    while (too_many - fitting > 1) {
      const std::size_t middle = fitting + (too_many - fitting) / 2;
      if (fits(word.substr(0, after_characters(word, middle)))) {
        fitting = middle;
      } else {
        too_many = middle;
      }
    }
    return after_characters(word, fitting);
  }

  const TextRenderer& text_;
  const TextStyle& style_;
  double max_width_;
  std::vector<std::string> lines_;
  std::string line_;
};

}  // namespace

std::vector<std::string> wrap_text(const TextRenderer& text, std::string_view paragraph, const TextStyle& style,
                                   double max_width) {
  LineBreaker breaker(text, style, max_width);
  for (const Word& word : words_of(paragraph)) breaker.add(word);
  return std::move(breaker).finish();
}

}  // namespace mail::draw
