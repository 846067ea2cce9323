/*
 * Selects a mailbox and records its name together with the UIDVALIDITY found among SELECT's
 * untagged status answers.
 */
#include "engine/live/select_mailbox.h"

#include <charconv>
#include <vector>

namespace mail::engine::live {
namespace {

// SELECT's untagged "OK [UIDVALIDITY n]".
std::optional<std::uint32_t> uid_validity_of(const std::vector<imap::Response>& selected) {
  for (const imap::Response& response : selected) {
    const auto* status = std::get_if<imap::StatusResponse>(&response);
    if (status == nullptr || !status->code || status->code->name != "UIDVALIDITY") continue;
    std::uint32_t value = 0;
    const std::string_view digits = status->code->arguments;
    // Only a whole, nonzero decimal number is taken. For example, "42x" stops short of the end and
    // "0" is refused, and the search moves on to later responses.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc() && end == digits.data() + digits.size() && value != 0) return value;
  }
  return std::nullopt;
}

}  // namespace

std::expected<SelectedMailbox, std::string> select_mailbox(ImapSession& session, std::string_view name) {
  const auto selected = session.run(session.commands().select(name));
  if (!selected) return std::unexpected(selected.error());
  // A missing or unreadable UIDVALIDITY does not fail the selection; it is just left absent.
  return SelectedMailbox{.name = std::string(name), .uid_validity = uid_validity_of(*selected)};
}

}  // namespace mail::engine::live
