#include "engine/live/server_alerts.h"

#include <algorithm>

#include "engine/shown_server_text.h"

namespace mail::engine::live {

// Empty texts, duplicates and anything past max_kept are dropped, so the first three distinct
// alerts stay in the order they arrived.
void ServerAlerts::note(std::string_view text) {
  if (text.empty() || texts_.size() == max_kept || std::ranges::find(texts_, text) != texts_.end()) return;
  texts_.emplace_back(text);
}

std::optional<std::string> ServerAlerts::shown() const {
  if (texts_.empty()) return std::nullopt;
  std::string joined;
  // The alerts are joined with a middle dot before masking, so the 200-character limit applies to
  // the joined line as a whole.
  for (const std::string& text : texts_) joined += (joined.empty() ? "" : " \u00b7 ") + text;
  return shown_server_text(joined);
}

}  // namespace mail::engine::live
