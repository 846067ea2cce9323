/*
 * Memoizes wrapped rows in two generations of maps keyed by paragraph, scaled style and width; a
 * hit in the older map is moved into the current one, so rows unused for a whole frame are gone
 * after the next begin_frame.
 */
#include "draw/wrap_cache.h"

#include <functional>

#include "draw/wrap_text.h"

namespace mail::draw {

std::size_t WrapCache::KeyHash::operator()(const Key& key) const {
  std::size_t hash = std::hash<std::string>{}(key.paragraph);
  // Folds the paragraph hash with size, weight and width by multiplying by 31 and adding.
  for (const std::size_t part : {std::hash<double>{}(key.style.size), std::hash<int>{}(static_cast<int>(key.style.weight)),
                                 std::hash<double>{}(key.max_width)}) {
    hash = hash * 31 + part;
  }
  return hash;
}

void WrapCache::begin_frame() {
  previous_ = std::move(current_);
  current_.clear();
}

const std::vector<std::string>& WrapCache::wrap(const orvo::ui::TextRenderer& text, std::string_view paragraph,
                                                const orvo::ui::TextStyle& style, double max_width) {
  // The key uses the scaled style, while wrap_text below receives the style as passed.
  Key key{std::string(paragraph), text.scaled(style), max_width};
  if (const auto found = current_.find(key); found != current_.end()) return found->second;
  // extract moves the node across, so the rows are not copied.
  if (auto kept = previous_.extract(key)) return current_.insert(std::move(kept)).position->second;
  std::vector<std::string> rows = wrap_text(text, paragraph, style, max_width);
  return current_.emplace(std::move(key), std::move(rows)).first->second;
}

}  // namespace mail::draw
