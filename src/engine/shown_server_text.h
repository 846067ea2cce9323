#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mail::engine {

inline constexpr std::size_t max_shown_server_text = 200;

// A server's own words made fit for the status line: at most 200 characters, the last
// of them "…" when the text was longer, and every control character — a line break, an
// escape, a mark that reverses the reading direction — shown as "?". Bytes that are not
// UTF-8 read as U+FFFD. Servers choose these texts, so nothing in them may redraw,
// flood or disguise what a person sees.
std::string shown_server_text(std::string_view text);

}  // namespace mail::engine
