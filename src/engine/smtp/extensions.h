#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/smtp/reply.h"

namespace mail::engine::smtp {

// What a server says it can do in its answer to EHLO, keywords in capitals.
struct Extensions {
  std::vector<std::string> keywords;         // "STARTTLS", "SIZE", "AUTH", …
  std::vector<std::string> auth_mechanisms;  // "PLAIN", "LOGIN", "XOAUTH2", …

  [[nodiscard]] bool offers(std::string_view keyword) const;
  [[nodiscard]] bool offers_auth(std::string_view mechanism) const;
};

// The extensions listed by a reply to EHLO, whose first line only names the server.
// Servers that still write the old "AUTH=LOGIN PLAIN" are understood too.
Extensions extensions_in(const Reply& ehlo);

}  // namespace mail::engine::smtp
