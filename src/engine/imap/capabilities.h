#pragma once

#include <optional>
#include <string_view>

#include "engine/imap/response.h"

namespace mail::engine::imap {

// The capabilities a status response carries in its code, as in
// "* OK [CAPABILITY IMAP4rev1 MOVE] ready"; none when it carries no such code.
std::optional<Capabilities> capabilities_in(const StatusResponse& status);

// Whether `name` ("MOVE", "UIDPLUS") is among them. Servers differ in case, so the
// names are compared without it.
bool has_capability(const Capabilities& capabilities, std::string_view name);

}  // namespace mail::engine::imap
