/*
 * Formats a server reply as one line, for quoting in error messages.
 */
#include "engine/smtp/reply.h"

namespace mail::engine::smtp {

std::string Reply::text() const {
  std::string text = std::to_string(code);
  for (const std::string& line : lines) {
    // Empty lines, as a bare "250" gives, add nothing, so no doubled spaces appear.
    if (!line.empty()) text += " " + line;
  }
  return text;
}

std::string refusal(std::string_view step, const Reply& reply) {
  return "the server answered " + std::string(step) + " with " + reply.text();
}

}  // namespace mail::engine::smtp
