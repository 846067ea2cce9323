/*
 * Runs the given UID SEARCH and gathers the numbers from every untagged SEARCH result, skipping
 * other responses. A command that failed to build or run returns its error.
 */
#include "engine/live/search_uids.h"

namespace mail::engine::live {

std::expected<std::vector<std::uint32_t>, std::string> search_uids(
    ImapSession& session, const std::expected<imap::Command, std::string>& search) {
  const auto answer = session.run(search);
  if (!answer) return std::unexpected(answer.error());
  std::vector<std::uint32_t> uids;
  for (const imap::Response& response : *answer) {
    if (const auto* found = std::get_if<imap::SearchResult>(&response)) {
      uids.insert(uids.end(), found->numbers.begin(), found->numbers.end());
    }
  }
  return uids;
}

}  // namespace mail::engine::live
