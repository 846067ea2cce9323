#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace mail::draw {

// The most of a text body that is wrapped and drawn. Every frame lays the shown text
// out afresh to know its height, so a body of tens of megabytes would hold the window
// for minutes; a person reads far less than this in one sitting.
inline constexpr std::size_t longest_shown_body = 256 * 1024;

// What a view shows of a body: its start and, when that is not all of it, a note
// saying so below.
struct BodyExcerpt {
  std::string_view text;
  std::optional<std::string> note;
};

// `body` up to `limit` bytes, cut after the last line end within them, or between two
// characters when no line ends in the second half of them. The whole body stays in
// the record for replies, saving and search.
[[nodiscard]] BodyExcerpt body_excerpt(std::string_view body, std::size_t limit = longest_shown_body);

}  // namespace mail::draw
