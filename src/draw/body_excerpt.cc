#include "draw/body_excerpt.h"

#include "platform/format/bytes.h"
#include "platform/text/utf8.h"

namespace mail::draw {
namespace {

// A cut at a line end keeps the last line whole, unless that would drop most of what
// may be shown, as with one endless paragraph after a short first line.
std::size_t cut_position(std::string_view body, std::size_t limit) {
  const std::size_t line_end = body.substr(0, limit).rfind('\n');
  if (line_end != std::string_view::npos && line_end >= limit / 2) return line_end + 1;
  return orvo::text::utf8_prefix(body, limit).size();
}

std::string shown_in_part_note(std::size_t body_size) {
  return "Message shown in part — " + orvo::format::bytes(body_size) + " is too long to display";
}

}  // namespace

BodyExcerpt body_excerpt(std::string_view body, std::size_t limit) {
  if (body.size() <= limit) return {body, std::nullopt};
  return {body.substr(0, cut_position(body, limit)), shown_in_part_note(body.size())};
}

}  // namespace mail::draw
