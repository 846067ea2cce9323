#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mail::engine::smtp {

// One complete reply of an SMTP server: its three-digit code and the text of each of
// its lines, in order, without the code and the separator after it.
struct Reply {
  int code = 0;
  std::vector<std::string> lines;

  // 2xx: the command did what was asked.
  [[nodiscard]] bool completed() const { return code / 100 == 2; }
  // 3xx: the server waits for more, such as the next step of an authentication.
  [[nodiscard]] bool wants_more() const { return code / 100 == 3; }

  // The code and the lines as one line of text, "535 5.7.8 Authentication failed",
  // to quote the server in an error.
  [[nodiscard]] std::string text() const;

  friend bool operator==(const Reply&, const Reply&) = default;
};

// The server's refusal of `step` as an error text: "the server answered EHLO with 554 …".
std::string refusal(std::string_view step, const Reply& reply);

}  // namespace mail::engine::smtp
