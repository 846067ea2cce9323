/*
 * Recognises a major provider from the host name of an MX record by testing it against a fixed
 * list of host suffixes, one group per provider.
 */
#include "autoconfig/mx_patterns.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/text/ascii.h"

namespace mail::autoconfig {
namespace {

struct MxPattern {
  MajorProvider provider;
  std::vector<std::string_view> suffixes;
};

// Built once on first use and shared by every later call.
const std::vector<MxPattern>& mx_patterns() {
  static const std::vector<MxPattern> patterns{
      {MajorProvider::Google, {"google.com", "googlemail.com", "aspmx.l.google.com"}},
      {MajorProvider::Microsoft, {"outlook.com", "protection.outlook.com", "office365.com"}},
      {MajorProvider::Yahoo, {"yahoodns.net", "yahoo.com"}},
      {MajorProvider::Fastmail, {"messagingengine.com", "fastmail.com"}},
      {MajorProvider::ICloud, {"icloud.com", "me.com", "mail.icloud.com"}},
  };
  return patterns;
}

}  // namespace

std::optional<MajorProvider> provider_of_mx_host(std::string_view host) {
  std::string lowered = orvo::text::ascii_lowered(host);
  while (lowered.ends_with('.')) lowered.pop_back();
  for (const auto& pattern : mx_patterns()) {
    // A host matching suffixes of two providers goes to the one listed first.
    if (std::ranges::any_of(pattern.suffixes, [&](std::string_view suffix) { return lowered.ends_with(suffix); })) {
      return pattern.provider;
    }
  }
  return std::nullopt;
}

}  // namespace mail::autoconfig
