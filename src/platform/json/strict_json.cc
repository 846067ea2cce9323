#include "platform/json/strict_json.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <unordered_set>
#include <utility>
#include <vector>

namespace orvo::json {
namespace {

using Json = nlohmann::ordered_json;

// Hands the text to the parser byte by byte and remembers how far it got, so that
// an error can say where it is without quoting what it found there.
class CountingIterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  CountingIterator(std::string_view::const_iterator at, std::string_view::const_iterator start, std::size_t* read)
      : at_(at), start_(start), read_(read) {}

  reference operator*() const { return *at_; }
  CountingIterator& operator++() {
    ++at_;
    *read_ = static_cast<std::size_t>(at_ - start_);
    return *this;
  }
  CountingIterator operator++(int) {
    CountingIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const CountingIterator& other) const { return at_ == other.at_; }

 private:
  std::string_view::const_iterator at_;
  std::string_view::const_iterator start_;
  std::size_t* read_;
};

// Builds the value from the parser's events, remembering the keys of every object
// still open so that a repeated one stops the parse.
class StrictBuilder {
 public:
  StrictBuilder(std::string_view text, const std::size_t& read) : text_(text), read_(read) {}

  bool null() { return place(nullptr); }
  bool boolean(bool value) { return place(value); }
  bool number_integer(Json::number_integer_t value) { return place(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return place(value); }
  bool number_float(Json::number_float_t value, const std::string& /*token*/) { return place(value); }
  bool string(std::string& value) { return place(std::move(value)); }
  bool binary(Json::binary_t& value) { return place(Json::binary(std::move(value))); }

  bool start_object(std::size_t /*elements*/) { return open(Json::object()); }
  bool start_array(std::size_t /*elements*/) { return open(Json::array()); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }

  bool key(std::string& key) {
    if (!open_.back().keys.insert(key).second) {
      error_ = "duplicate key in a JSON object at " + place_of(read_);
      return false;
    }
    next_key_ = std::move(key);
    return true;
  }

  // The library's own message quotes the bytes it last read, and those may be a
  // password from the vault: only the place of the fault is reported, as for a
  // repeated key, which a vault names its secrets by.
  bool parse_error(std::size_t position, const std::string& /*token*/, const Json::exception& /*error*/) {
    error_ = "parse error at " + place_of(position) + ": not valid JSON";
    return false;
  }

  [[nodiscard]] const std::string& error() const { return error_; }
  Json take() { return std::move(root_); }

 private:
  struct OpenContainer {
    Json* value;
    std::unordered_set<std::string> keys;  // stays empty for arrays
  };

  bool place(Json value) {
    insert(std::move(value));
    return true;
  }

  bool open(Json container) {
    open_.push_back({insert(std::move(container)), {}});
    return true;
  }

  bool close() {
    open_.pop_back();
    return true;
  }

  // The address stays valid while the container is open: values are only ever
  // added to the innermost open container, never to its parents.
  Json* insert(Json value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Json& parent = *open_.back().value;
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      return &parent.back();
    }
    return &(parent[next_key_] = std::move(value));
  }

  // "line L, column C" of the byte at `position`, counted from 1 as editors do.
  [[nodiscard]] std::string place_of(std::size_t position) const {
    std::string_view before = text_.substr(0, std::min(position, text_.size()));
    if (before.ends_with('\n')) before.remove_suffix(1);
    const std::size_t line_start = before.rfind('\n') + 1;  // 0 when on the first line
    const auto line = std::ranges::count(before, '\n') + 1;
    const std::size_t column = std::max<std::size_t>(before.size() - line_start, 1);
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
  }

  std::string_view text_;
  const std::size_t& read_;  // bytes the parser has taken so far
  Json root_;
  std::vector<OpenContainer> open_;
  std::string next_key_;
  std::string error_;
};

}  // namespace

std::expected<nlohmann::ordered_json, std::string> parse_strict(std::string_view text) {
  std::size_t read = 0;
  StrictBuilder builder(text, read);
  const CountingIterator first(text.begin(), text.begin(), &read);
  const CountingIterator last(text.end(), text.begin(), &read);
  if (!Json::sax_parse(first, last, &builder)) return std::unexpected(builder.error());
  return builder.take();
}

}  // namespace orvo::json
