/*
 * Gives every response limit the same error sentence, with the limit written as a byte size.
 */
#include "engine/imap/response_limits.h"

#include "platform/format/bytes.h"

namespace mail::engine::imap {

std::string sent_too_much(std::string_view what, std::size_t limit) {
  return "the server sent " + std::string(what) + " (over " + orvo::format::bytes(limit) + ")";
}

}  // namespace mail::engine::imap
