/*
 * Validates a host given as a server name. IP literals pass as they are. Other names must be at
 * most 253 characters of dot-separated labels, each holding 1 to 63 letters, digits, hyphens or
 * underscores, with no hyphen at either end. The error names the first fault found.
 */
#include "platform/net/server_name.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ranges>

#include "platform/text/ascii.h"

namespace orvo::net {
namespace {

constexpr std::size_t max_name_length = 253;
constexpr std::size_t max_label_length = 63;

bool is_label_character(char c) { return text::is_ascii_alphanumeric(c) || c == '-' || c == '_'; }

std::string not_allowed(char c) {
  const auto byte = static_cast<unsigned char>(c);
  // Printable ASCII is quoted as is; any other byte is shown in hex, such as "byte 0xc3" from a
  // UTF-8 letter, so no control byte lands in the message.
  if (byte >= 0x20 && byte < 0x7f) return std::string("'") + c + "' is not allowed";
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "byte 0x%02x is not allowed", byte);
  return text.data();
}

std::expected<void, std::string> check_label(std::string_view label) {
  if (label.empty()) return std::unexpected("empty label");
  if (label.size() > max_label_length) return std::unexpected("label longer than 63 characters");
  if (const auto bad = std::ranges::find_if_not(label, is_label_character); bad != label.end()) {
    return std::unexpected(not_allowed(*bad));
  }
  if (label.front() == '-' || label.back() == '-') return std::unexpected("label begins or ends with a hyphen");
  return {};
}

}  // namespace

bool is_ip_address(std::string_view host) {
  // inet_pton would stop at a NUL and accept what comes before it.
  if (host.find('\0') != std::string_view::npos) return false;
  // inet_pton needs a NUL-terminated string, and 16 bytes hold an IPv6 address.
  const std::string text(host);
  std::array<unsigned char, 16> address{};
  return ::inet_pton(AF_INET, text.c_str(), address.data()) == 1 ||
         ::inet_pton(AF_INET6, text.c_str(), address.data()) == 1;
}

std::expected<void, std::string> check_server_name(std::string_view host) {
  if (host.empty()) return std::unexpected("empty name");
  // An address skips the label rules, so "::1" is accepted though its colons would fail them.
  if (is_ip_address(host)) return {};
  if (host.size() > max_name_length) return std::unexpected("name longer than 253 characters");
  std::string_view label;
  // A trailing dot, as in "example.com.", yields an empty last label and fails, as do two dots in
  // a row.
  for (const auto part : std::views::split(host, '.')) {
    label = std::string_view(part.begin(), part.end());
    if (auto checked = check_label(label); !checked) return checked;
  }
  // Top-level domains are never numeric: "10.0.0.300" is a mistyped address, not a name.
  if (std::ranges::all_of(label, text::is_ascii_digit)) return std::unexpected("not an IP address, and the last label is numeric");
  return {};
}

}  // namespace orvo::net
