/*
 * Turns a Fluent resource into messages, one entry at a time. Lines yields lines without their
 * ends, and parse_fluent skips blank and comment lines. entry_from joins a message's line with the
 * following ones while its braces stay unbalanced, so a select expression reaches parse_message as
 * one string. parse_message splits the key from the value, and PatternReader walks the value once
 * through its cursor rest_, building text, variables and selects. The first failing entry stops
 * the whole parse.
 */
#include "platform/ui/fluent_parser.h"

#include <algorithm>
#include <optional>

#include "platform/text/ascii.h"

namespace orvo::ui {
namespace {

// Fluent's inline blank is the space alone; a tab is text.
constexpr char blank = ' ';

// Trims spaces only: "  a b " gives "a b", and text made only of spaces gives an empty view.
std::string_view trim_blanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(blank);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blank) - first + 1);
}

bool is_identifier_char(char c) { return orvo::text::is_ascii_alphanumeric(c) || c == '_' || c == '-'; }

bool is_identifier(std::string_view text) {
  return !text.empty() && orvo::text::is_ascii_letter(text.front()) && std::ranges::all_of(text, is_identifier_char);
}

bool is_variant_key(std::string_view key) {
  return is_identifier(key) || (!key.empty() && std::ranges::all_of(key, orvo::text::is_ascii_digit));
}

bool is_comment(std::string_view line) {
  // One to three '#' followed by a space or the line's end: "## Menus" and "#" are comments,
  // "####" and "#x" are not, and an empty line has no hashes.
  const std::size_t hashes = std::min(line.find_first_not_of('#'), line.size());
  return hashes >= 1 && hashes <= 3 && (hashes == line.size() || line[hashes] == blank);
}

// How many more placeables the line opens than it closes.
int opened_placeables(std::string_view line) {
  // Counts every brace on the line, those inside text too: "synced = { $count ->" gives 1, and its
  // closing "}" line gives -1.
  return static_cast<int>(std::ranges::count(line, '{')) - static_cast<int>(std::ranges::count(line, '}'));
}

// A value read front to back; it spans several lines only inside a select expression.
class PatternReader {
 public:
  explicit PatternReader(std::string_view value) : rest_(value) {}

  // Text and placeables to the end of the value, which must close every placeable.
  std::expected<FluentPattern, std::string> whole_value() {
    // A "}" is the only thing that stops elements(false) before the end, so anything left over is
    // a closing brace without an opening one.
    auto pattern = elements(false);
    if (pattern && !rest_.empty()) return std::unexpected("\"}\" without \"{\"");
    return pattern;
  }

 private:
  // Text and placeables up to a brace closing the placeable around them, or, within a
  // variant, the end of the line.
  std::expected<FluentPattern, std::string> elements(bool one_line) {
    FluentPattern pattern;
    while (!rest_.empty()) {
      const std::size_t stop = rest_.find_first_of(one_line ? "{}\n" : "{}");
      if (stop != 0) pattern.elements.emplace_back(std::string(rest_.substr(0, stop)));
      rest_.remove_prefix(std::min(stop, rest_.size()));
      // Stops at the end of input, at a "}" left for select or whole_value to consume, or at a
      // line break that ends a variant.
      if (!rest_.starts_with('{')) break;
      rest_.remove_prefix(1);
      auto inner = placeable();
      if (!inner) return std::unexpected(inner.error());
      pattern.elements.push_back(std::move(*inner));
    }
    return pattern;
  }

  std::expected<FluentElement, std::string> placeable() {
    // Taken before the cursor moves, so the error quotes what stood between the braces.
    const std::string_view inside = rest_.substr(0, rest_.find('}'));
    const auto unsupported = [inside] {
      return std::unexpected("only { $variable } placeables are supported, not {" + std::string(inside) + "}");
    };
    // Blank space here covers spaces and line breaks, so a placeable may break its line around the
    // variable.
    skip_blank_space();
    if (!rest_.starts_with('$')) return unsupported();
    rest_.remove_prefix(1);
    const std::string name(rest_.substr(0, std::ranges::find_if_not(rest_, is_identifier_char) - rest_.begin()));
    if (!is_identifier(name)) return unsupported();
    rest_.remove_prefix(name.size());
    skip_blank_space();
    if (rest_.empty()) return std::unexpected("\"{\" without \"}\"");
    if (rest_.starts_with('}')) {
      rest_.remove_prefix(1);
      return FluentVariable{name};
    }
    if (!rest_.starts_with("->")) return unsupported();
    rest_.remove_prefix(2);
    return select(name);
  }

  std::expected<FluentElement, std::string> select(const std::string& selector) {
    FluentSelect expression{.selector = selector};
    std::optional<std::size_t> default_variant;
    // Each pass skips spaces and line breaks, so variants sit one to a line, and the loop ends at
    // the select's own closing brace.
    for (skip_blank_space(); !rest_.starts_with('}'); skip_blank_space()) {
      if (rest_.empty()) return std::unexpected("\"{\" without \"}\"");
      const bool is_default = rest_.starts_with('*');
      if (is_default && default_variant) return std::unexpected("the select on $" + selector + " has two defaults");
      if (is_default) default_variant = expression.variants.size();
      auto read = variant(is_default);
      if (!read) return std::unexpected("the select on $" + selector + ": " + read.error());
      expression.variants.push_back(std::move(*read));
    }
    rest_.remove_prefix(1);
    if (!default_variant) return std::unexpected("the select on $" + selector + " has no default variant *[…]");
    expression.default_variant = *default_variant;
    return expression;
  }

  // "[key] value" to the end of its line, after a "*" for the default.
  std::expected<FluentVariant, std::string> variant(bool is_default) {
    if (is_default) rest_.remove_prefix(1);
    const std::size_t close = rest_.find(']');
    // Without a leading '[' the key is empty and fails is_variant_key; "[ one ]" yields "one".
    const std::string_view key = rest_.starts_with('[') ? trim_blanks(rest_.substr(1, close - 1)) : "";
    if (close == std::string_view::npos || !is_variant_key(key)) {
      return std::unexpected("expected a variant \"[key] value\"");
    }
    rest_.remove_prefix(close + 1);
    rest_.remove_prefix(std::min(rest_.find_first_not_of(blank), rest_.size()));
    // Reads to the end of the line or the select's closing brace; a nested "{ $count }" is read as
    // a placeable on the way.
    auto value = elements(true);
    if (!value) return std::unexpected(value.error());
    trim_trailing_blanks(*value);
    return FluentVariant{std::string(key), std::move(*value)};
  }

  static void trim_trailing_blanks(FluentPattern& pattern) {
    if (pattern.elements.empty()) return;
    auto* last = std::get_if<std::string>(&pattern.elements.back());
    if (last == nullptr) return;
    // When the text is all spaces, find_last_not_of gives npos, and npos + 1 wraps to 0, so
    // everything is erased and the element that is now empty is dropped.
    last->erase(std::min(last->find_last_not_of(blank) + 1, last->size()));
    if (last->empty()) pattern.elements.pop_back();
  }

  void skip_blank_space() { rest_.remove_prefix(std::min(rest_.find_first_not_of(" \n"), rest_.size())); }

  std::string_view rest_;
};

std::expected<FluentMessage, std::string> parse_message(std::string_view entry) {
  const std::size_t equals = entry.find('=');
  const std::string_view key = trim_blanks(entry.substr(0, equals));
  // An indented first line is refused, as is a key that is not an identifier; entry is not empty
  // here because parse_fluent skips blank lines.
  if (equals == std::string_view::npos || entry.front() == blank || !is_identifier(key)) {
    return std::unexpected("expected a comment or a message \"key = value\"");
  }
  const std::string_view value = trim_blanks(entry.substr(equals + 1));
  if (value.empty()) return std::unexpected("message \"" + std::string(key) + "\" has no value");
  auto pattern = PatternReader(value).whole_value();
  if (!pattern) return std::unexpected("message \"" + std::string(key) + "\": " + pattern.error());
  return FluentMessage{std::string(key), std::move(*pattern)};
}

// Lines of `resource` one at a time, without their line ends.
class Lines {
 public:
  explicit Lines(std::string_view resource) : rest_(resource) {}

  [[nodiscard]] bool done() const { return rest_.empty(); }
  [[nodiscard]] int number() const { return number_; }

  std::string_view next() {
    const std::size_t end = rest_.find('\n');
    std::string_view line = rest_.substr(0, end);
    // A last line without '\n' takes the rest of the resource, and a resource ending in '\n'
    // yields no extra empty line.
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
    ++number_;
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
  }

 private:
  std::string_view rest_;
  int number_ = 0;
};

// A message's line, with the lines after it as long as a placeable it opened is open.
std::string entry_from(std::string_view first, Lines& lines) {
  std::string entry(first);
  // Keeps appending while braces stay open; an entry still open at the end of the resource is
  // passed on as it is, and PatternReader refuses it.
  for (int open = opened_placeables(first); open > 0 && !lines.done();) {
    const std::string_view line = lines.next();
    open += opened_placeables(line);
    entry += '\n';
    entry += line;
  }
  return entry;
}

}  // namespace

std::expected<std::vector<FluentMessage>, std::string> parse_fluent(std::string_view resource) {
  std::vector<FluentMessage> messages;
  Lines lines(resource);
  while (!lines.done()) {
    const std::string_view line = lines.next();
    // Taken before entry_from reads further lines, so an error names the line where the message
    // starts.
    const int number = lines.number();
    if (trim_blanks(line).empty() || is_comment(line)) continue;
    auto message = parse_message(entry_from(line, lines));
    // The first bad entry discards every message read so far.
    if (!message) return std::unexpected("line " + std::to_string(number) + ": " + message.error());
    messages.push_back(std::move(*message));
  }
  return messages;
}

}  // namespace orvo::ui
