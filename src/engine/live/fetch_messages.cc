#include "engine/live/fetch_messages.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/live/fetched_records.h"
#include "engine/live/folder_view.h"

namespace mail::engine::live {
namespace {

constexpr std::size_t fetch_window = 50;

std::vector<std::uint32_t> found_uids(const std::vector<imap::Response>& responses) {
  std::vector<std::uint32_t> uids;
  for (const imap::Response& response : responses) {
    if (const auto* found = std::get_if<imap::SearchResult>(&response)) {
      uids.insert(uids.end(), found->numbers.begin(), found->numbers.end());
    }
  }
  return uids;
}

// The highest UIDs, highest first. The search may match any number of messages; only
// the window is fetched.
std::vector<std::uint32_t> newest_window(std::vector<std::uint32_t> uids) {
  const auto window_end = uids.begin() + static_cast<std::ptrdiff_t>(std::min(uids.size(), fetch_window));
  std::ranges::partial_sort(uids, window_end, std::greater{});
  uids.erase(window_end, uids.end());
  return uids;
}

// SELECT's untagged "OK [UIDVALIDITY n]".
std::optional<std::uint32_t> uid_validity_of(const std::vector<imap::Response>& selected) {
  for (const imap::Response& response : selected) {
    const auto* status = std::get_if<imap::StatusResponse>(&response);
    if (status == nullptr || !status->code || status->code->name != "UIDVALIDITY") continue;
    std::uint32_t value = 0;
    const std::string_view digits = status->code->arguments;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc() && end == digits.data() + digits.size() && value != 0) return value;
  }
  return std::nullopt;
}

}  // namespace

std::expected<std::vector<message::MessageRecord>, std::string> fetch_messages(ImapSession& session,
                                                                               std::string_view account,
                                                                               message::FolderKind folder,
                                                                               message::Minutes sync_start) {
  const FolderView view = folder_view(folder);
  const auto selected = session.run(session.commands().select(view.mailbox));
  if (!selected) return std::unexpected(selected.error());
  const auto search = session.run(session.commands().uid_search(view.criterion));
  if (!search) return std::unexpected(search.error());
  FetchedWindow window{.folder = folder,
                       .account = std::string(account),
                       .mailbox = std::string(view.mailbox),
                       .uid_validity = uid_validity_of(*selected),
                       .uids = newest_window(found_uids(*search)),
                       .sync_start = sync_start};
  if (window.uids.empty()) return std::vector<message::MessageRecord>{};
  const auto fetched = session.run(session.commands().uid_fetch_messages(window.uids));
  if (!fetched) return std::unexpected(fetched.error());
  return fetched_records(*fetched, window);
}

}  // namespace mail::engine::live
