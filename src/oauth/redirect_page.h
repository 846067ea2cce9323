#pragma once

#include <string>
#include <string_view>

namespace mail::oauth {

// What the browser shows when it comes back from the provider's page.
inline constexpr std::string_view waiting_page = "Waiting for sign-in\u2026";
inline constexpr std::string_view signed_in_page = "Signed in. You can close this tab and return to Mail.";
inline constexpr std::string_view denied_page = "Sign-in failed. You can close this tab.";
inline constexpr std::string_view state_mismatch_page = "Sign-in state mismatch. Please try again from Mail.";

// A complete HTTP/1.1 answer, status 200, whose body is a small HTML page showing
// `message` alone, which is taken as HTML.
std::string redirect_page(std::string_view message);

}  // namespace mail::oauth
