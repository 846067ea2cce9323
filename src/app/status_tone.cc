/*
 * Maps a status line to a tone number from the words it contains, checked in a fixed order.
 */
#include "app/status_tone.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "platform/text/ascii.h"

namespace mail::app {

int status_tone(std::string_view status) {
  const std::string lowered = orvo::text::ascii_lowered(status);
  auto mentions = [&](std::initializer_list<std::string_view> words) {
    return std::ranges::any_of(words, [&](std::string_view word) { return lowered.find(word) != std::string::npos; });
  };
  // Failure words win, so "Sync failed" gives 3, not 0; both apostrophe forms are listed.
  if (mentions({"failed", "couldn\u2019t", "couldn't", "error"})) return 3;
  if (mentions({"offline", "isn't available"})) return 2;
  if (mentions({"sync", "connecting", "opening"})) return 0;
  return 1;
}

}  // namespace mail::app
