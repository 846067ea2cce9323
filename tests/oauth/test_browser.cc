/*
 * Plays the browser for sign-in tests. opener returns the callable that sign_in uses to open a
 * URL; it records the URL and starts a thread that sends each listed visit to the loopback
 * redirect port. answers joins that thread before handing back what each visit received. The port
 * and state come from the opened URL's redirect_uri and state parameters, and "{state}" in a visit
 * is replaced by that state.
 */
#include "oauth/test_browser.h"

#include <charconv>

#include "integration/loopback.h"
#include "platform/uri/form_query.h"

namespace mail::oauth {
namespace {

// Only the first "{state}" is replaced, its 7 characters swapped for the state.
std::string with_state(std::string target, const std::string& state) {
  if (const auto at = target.find("{state}"); at != std::string::npos) target.replace(at, 7, state);
  return target;
}

}  // namespace

TestBrowser::TestBrowser(std::vector<Visit> visits, std::optional<std::string> open_error)
    : visits_(std::move(visits)), open_error_(std::move(open_error)) {}

orvo::desktop::OpenUrl TestBrowser::opener() {
  return [this](const std::string& url) -> std::expected<void, std::string> {
    // With an open error set, nothing is recorded and no thread starts, so redirect_port stays 0.
    if (open_error_) return std::unexpected(*open_error_);
    opened_url_ = url;
    // Port and state are read here from the URL just stored, before the thread starts.
    visitor_ = std::jthread(
        [this, port = redirect_port(), state = opened_parameter("state")] { visit_all(port, state); });
    return {};
  };
}

const std::vector<std::string>& TestBrowser::answers() {
  // Joining first ensures every visit has finished, so answers_ is complete; if the browser never
  // opened, the list is empty.
  if (visitor_.joinable()) visitor_.join();
  return answers_;
}

// The last field with the name wins; a URL without a query or without that field gives "".
std::string TestBrowser::opened_parameter(const std::string& name) const {
  const auto query = opened_url_.find('?');
  if (query == std::string::npos) return "";
  std::string value;
  for (const auto& field : orvo::uri::parse_form_query(std::string_view(opened_url_).substr(query + 1))) {
    if (field.key == name) value = field.value;
  }
  return value;
}

std::uint16_t TestBrowser::redirect_port() const {
  const std::string redirect = opened_parameter("redirect_uri");
  const auto colon = redirect.rfind(':');
  std::uint16_t port = 0;
  if (colon != std::string::npos) std::from_chars(redirect.data() + colon + 1, redirect.data() + redirect.size(), port);
  return port;
}

void TestBrowser::visit_all(std::uint16_t port, const std::string& state) {
  for (const Visit& visit : visits_) {
    // A nullopt visit sends an empty request, a connection that says nothing.
    const std::string request =
        visit ? "GET " + with_state(*visit, state) + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n\r\n"
              : "";
    auto answer = orvo::test_servers::exchange_with_loopback(port, request);
    // A failed exchange is kept as "no answer: " plus its reason, so there is still one entry for
    // each visit.
    answers_.push_back(answer ? std::move(*answer) : "no answer: " + answer.error());
  }
}

}  // namespace mail::oauth
