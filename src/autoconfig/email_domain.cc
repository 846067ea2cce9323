/*
 * Splits an e-mail address at its first "@" and takes a domain's first label. Both return views
 * into the caller's text, so the results live only as long as that text does.
 */
#include "autoconfig/email_domain.h"

namespace mail::autoconfig {

std::optional<AddressParts> split_address(std::string_view address) {
  const std::size_t at = address.find('@');
  if (at == std::string_view::npos) return std::nullopt;
  // Later "@" signs stay in the domain, so "a@b@c" gives "a" and "b@c". "user@" gives an empty
  // domain.
  return AddressParts{.local_part = address.substr(0, at), .domain = address.substr(at + 1)};
}

std::string_view first_label(std::string_view domain) { return domain.substr(0, domain.find('.')); }

}  // namespace mail::autoconfig
