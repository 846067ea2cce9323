/*
 * Finds the UID of a stored message record in the selected mailbox. The UID kept with the record
 * is used only when account, mailbox name and UIDVALIDITY all match. Otherwise a UID SEARCH on the
 * Message-ID gives candidates, which are sorted and made unique. A UID FETCH of their Message-ID
 * headers then keeps the highest UID whose header names the record's id exactly; that fetch checks
 * each arriving UID against the candidates by binary search, so they must be ascending.
 */
#include "engine/live/locate_message.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/live/search_uids.h"
#include "message/mime_reader.h"

namespace mail::engine::live {
namespace {

// A different UIDVALIDITY means the server has renumbered the mailbox, so the old UID could name
// another message.
std::optional<std::uint32_t> known_uid(const std::optional<message::ServerLocation>& location,
                                       const SelectedMailbox& mailbox, std::string_view account) {
  if (!location || location->account != account || location->mailbox != mailbox.name ||
      mailbox.uid_validity != location->uid_validity) {
    return std::nullopt;
  }
  return location->uid;
}

// Both ids pass through bare_message_id before comparing; a header without a readable Message-ID
// never matches.
bool names(const std::string& header, std::string_view message_id) {
  const auto found = message::read_message_id(header);
  return found && message::bare_message_id(*found) == message::bare_message_id(message_id);
}

// The highest of `candidates`, given in ascending order, whose Message-ID is
// `message_id` itself. Each header is compared as it arrives, so however many messages
// the search found, none is held.
std::expected<std::optional<std::uint32_t>, std::string> newest_exact_match(
    ImapSession& session, const std::vector<std::uint32_t>& candidates, std::string_view message_id) {
  std::optional<std::uint32_t> newest;
  const auto answer =
      session.run(session.commands().uid_fetch_message_ids(candidates), [&](imap::Response& response) {
        const auto* fetched = std::get_if<imap::FetchedMessage>(&response);
        // Untagged responses other than fetches are left for the completion.
        if (fetched == nullptr) return false;
        // A fetch for a UID not asked for, or one without the header field, is still consumed but
        // counts for nothing.
        if (fetched->uid && fetched->header_fields && std::ranges::binary_search(candidates, *fetched->uid) &&
            names(*fetched->header_fields, message_id)) {
          // IMAP UIDs are never 0, so starting from 0 loses no match; matches at 12 and then 7
          // leave 12.
          newest = std::max(newest.value_or(0), *fetched->uid);
        }
        // Answering true consumes the fetch, so no header is kept in the completion.
        return true;
      });
  if (!answer) return std::unexpected(answer.error());
  return newest;
}

}  // namespace

std::expected<std::uint32_t, std::string> locate_message(ImapSession& session, const SelectedMailbox& mailbox,
                                                         std::string_view account,
                                                         const message::MessageRecord& record) {
  if (const auto uid = known_uid(record.location, mailbox, account)) return *uid;
  // An id that is empty once bare cannot be searched for, so the record is refused before any
  // command is sent.
  if (!record.message_id || message::bare_message_id(*record.message_id).empty()) {
    return std::unexpected("message has no Message-ID to locate it on the server");
  }
  // Sent as written, quotes and backslashes escaped: dropping a character could miss
  // the message.
  auto candidates = search_uids(session, session.commands().uid_search_message_id(*record.message_id));
  if (!candidates) return std::unexpected(candidates.error());
  // The search answer may be unordered or repeat UIDs, and newest_exact_match needs them ascending
  // and single: 9, 4, 9 becomes 4, 9.
  std::ranges::sort(*candidates);
  const auto [duplicates, end] = std::ranges::unique(*candidates);
  candidates->erase(duplicates, end);
  // An empty search ends here, with no fetch sent.
  if (candidates->empty()) return std::unexpected("message not found on the server");
  const auto newest = newest_exact_match(session, *candidates, *record.message_id);
  if (!newest) return std::unexpected(newest.error());
  // Candidates whose Message-ID merely contains the text give the same failure as an empty search.
  if (!*newest) return std::unexpected("message not found on the server");
  return **newest;
}

}  // namespace mail::engine::live
