/*
 * Normalises an id list. Each id is trimmed and kept only if it has 1 to 128 code points and was
 * not already kept, in first-seen order, stopping once 256 are kept.
 */
#include "actions/id_list.h"

#include <algorithm>
#include <string_view>

#include "platform/text/ascii.h"
#include "platform/text/utf8.h"

namespace mail::actions {
namespace {

constexpr std::size_t max_ids = 256;
constexpr std::size_t max_id_characters = 128;

}  // namespace

std::vector<std::string> normalize_ids(const std::vector<std::string>& ids) {
  std::vector<std::string> taken;
  for (const std::string& given : ids) {
    // The cap counts kept ids, so blank or repeated ones do not use it up.
    if (taken.size() == max_ids) break;
    const std::string_view id = orvo::text::trim_blanks(given);
    const std::size_t length = orvo::text::code_point_count(id);
    // Repeats are compared after trimming, so " a" and "a" count as one.
    if (length == 0 || length > max_id_characters || std::ranges::find(taken, id) != taken.end()) continue;
    taken.emplace_back(id);
  }
  return taken;
}

}  // namespace mail::actions
