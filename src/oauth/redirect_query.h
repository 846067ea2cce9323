#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mail::oauth {

// What a request to the loopback listener brings back from the provider's page.
struct RedirectQuery {
  std::optional<std::string> code;
  std::optional<std::string> state;
  std::optional<std::string> error;

  friend bool operator==(const RedirectQuery&, const RedirectQuery&) = default;
};

// The values of "code", "state" and "error" in the query of the request's target (the
// second word of its first line), the last of each when one is repeated. The path is
// not looked at: a browser may come back with any, and other requests (an icon) are
// told apart by carrying neither a code nor an error.
RedirectQuery read_redirect_query(std::string_view request);

}  // namespace mail::oauth
