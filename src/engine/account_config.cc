/*
 * Picks the login name: the username with blanks trimmed, or the e-mail address when nothing is
 * left.
 */
#include "engine/account_config.h"

#include "platform/text/ascii.h"

namespace mail::engine {

std::string login_name(const StoredConfig& config) {
  const std::string_view name = orvo::text::trim_blanks(config.username);
  return name.empty() ? config.email : std::string(name);
}

}  // namespace mail::engine
