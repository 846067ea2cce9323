#include "platform/desktop/system_browser.h"

#include <chrono>
#include <cstdlib>

#include "platform/desktop/detached_program.h"

namespace orvo::desktop {

std::expected<void, std::string> open_in_system_browser(const std::string& url) {
  const char* const search_path = std::getenv("PATH");
  const auto opener = find_program("xdg-open", search_path != nullptr ? search_path : "");
  if (!opener) return std::unexpected("xdg-open was not found");
  // xdg-open ends once the browser has the page, or fails at once when it finds none;
  // where it falls back to starting a browser itself, it waits for that browser to
  // end, so a run that lasts is taken for a browser that is showing the page.
  return start_detached(*opener, {url}, std::chrono::seconds(3));
}

}  // namespace orvo::desktop
