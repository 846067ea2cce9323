#pragma once

#include <optional>
#include <string_view>

#include "autoconfig/discovered_settings.h"

namespace mail::autoconfig {

// The servers an autoconfiguration document names: its first IMAP "incomingServer"
// and first SMTP "outgoingServer", both with a host, and the display name of its
// "emailProvider". The text is searched for tags rather than parsed as XML, and
// entities stay as written, so a document that is not well-formed still gives what
// it plainly says. The search takes time in proportion to the text, however hostile.
std::optional<DiscoveredSettings> parse_autoconfig_document(std::string_view text);

}  // namespace mail::autoconfig
