#pragma once

#include <cstddef>

#include "engine/imap/response.h"

namespace mail::engine::imap {

// The bytes a parsed response occupies, its own and those its strings and lists hold
// elsewhere. Wire size is no measure of it: a five-byte flag on the wire becomes a
// whole string object, and a digit of a SEARCH answer a four-byte number.
std::size_t held_memory(const Response& response);

}  // namespace mail::engine::imap
