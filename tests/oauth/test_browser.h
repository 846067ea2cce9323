#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/system_browser.h"

namespace mail::oauth {

// Plays the user's browser in a sign-in. Asked to open the provider's page, it visits
// the redirect address the page names, once per listed visit, one after another on a
// thread of its own, and keeps what the sign-in's listener answered.
class TestBrowser {
 public:
  // A visit is a request target, in which "{state}" stands for the state the page was
  // given; none for a connection that sends nothing.
  using Visit = std::optional<std::string>;

  explicit TestBrowser(std::vector<Visit> visits, std::optional<std::string> open_error = std::nullopt);
  TestBrowser(const TestBrowser&) = delete;
  TestBrowser& operator=(const TestBrowser&) = delete;
  ~TestBrowser() = default;

  // What the sign-in is given to open the page with.
  orvo::desktop::OpenUrl opener();

  // Waits for the visits to end; then each one's answer in full, or why it got none.
  const std::vector<std::string>& answers();

  // The page the sign-in opened; empty when it opened none.
  [[nodiscard]] const std::string& opened_url() const { return opened_url_; }
  // The query parameter `name` of that page.
  [[nodiscard]] std::string opened_parameter(const std::string& name) const;
  // The port of the redirect address; 0 when no page was opened.
  [[nodiscard]] std::uint16_t redirect_port() const;

 private:
  void visit_all(std::uint16_t port, const std::string& state);

  std::vector<Visit> visits_;
  std::optional<std::string> open_error_;
  std::string opened_url_;
  std::vector<std::string> answers_;
  std::jthread visitor_;
};

}  // namespace mail::oauth
