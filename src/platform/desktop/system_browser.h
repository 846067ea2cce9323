#pragma once

#include <expected>
#include <functional>
#include <string>

namespace orvo::desktop {

// Shows a web page to the user; the error says why it could not be shown.
using OpenUrl = std::function<std::expected<void, std::string>(const std::string& url)>;

// Opens `url` in the user's web browser through the desktop's "xdg-open". Inside a
// sandbox that is the desktop portal's own client, which asks the portal.
std::expected<void, std::string> open_in_system_browser(const std::string& url);

}  // namespace orvo::desktop
