#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mail::engine::live {

// The texts a server marked [ALERT] while serving one request. A server may repeat an
// alert, in its greeting and again after the login, or send alert after alert: each is
// kept once, and only the first few, as many as a status line can show.
class ServerAlerts {
 public:
  static constexpr std::size_t max_kept = 3;

  void note(std::string_view text);

  // What people are shown: the alerts in the order they came, joined, masked and
  // shortened as any server text is; none when there were none.
  [[nodiscard]] std::optional<std::string> shown() const;

 private:
  std::vector<std::string> texts_;
};

}  // namespace mail::engine::live
