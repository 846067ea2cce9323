#include "engine/live/fetch_messages.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <unordered_set>

#include "engine/live/fetched_records.h"
#include "engine/live/folder_view.h"
#include "engine/live/search_uids.h"
#include "engine/live/select_mailbox.h"

namespace mail::engine::live {
namespace {

constexpr std::size_t fetch_window = 50;

// Enough of a message too large to download for the header of nearly any message.
constexpr std::uint32_t head_size = 64 * 1024;

// The window split by size: whole messages to download, and those only worth their header.
struct SizedWindow {
  std::vector<std::uint32_t> whole;
  std::vector<std::uint32_t> too_large;
};

// The highest UIDs, highest first. The search may match any number of messages; only
// the window is fetched.
std::vector<std::uint32_t> newest_window(std::vector<std::uint32_t> uids) {
  const auto window_end = uids.begin() + static_cast<std::ptrdiff_t>(std::min(uids.size(), fetch_window));
  std::ranges::partial_sort(uids, window_end, std::greater{});
  uids.erase(window_end, uids.end());
  return uids;
}

// A message whose size the server does not tell is downloaded whole: the limit on
// what one response may hold still bounds it.
std::expected<SizedWindow, std::string> sized_window(ImapSession& session, const std::vector<std::uint32_t>& uids) {
  const auto sizes = session.run(session.commands().uid_fetch_sizes(uids));
  if (!sizes) return std::unexpected(sizes.error());
  std::unordered_set<std::uint32_t> too_large;
  for (const imap::Response& response : *sizes) {
    const auto* fetched = std::get_if<imap::FetchedMessage>(&response);
    if (fetched != nullptr && fetched->uid && fetched->rfc822_size &&
        *fetched->rfc822_size > session.limits().max_body_size) {
      too_large.insert(*fetched->uid);
    }
  }
  SizedWindow window;
  for (const std::uint32_t uid : uids) (too_large.contains(uid) ? window.too_large : window.whole).push_back(uid);
  return window;
}

// Each message becomes a record as it arrives, so no more than one is held raw.
template <class WriteFetch>
std::expected<void, std::string> fetch_into(ImapSession& session, const std::vector<std::uint32_t>& uids,
                                            WriteFetch write_fetch, FetchedRecords& records) {
  if (uids.empty()) return {};
  const auto answer = session.run(write_fetch(session.commands(), uids),
                                  [&records](imap::Response& response) { return records.take(response); });
  if (!answer) return std::unexpected(answer.error());
  return {};
}

}  // namespace

std::expected<std::vector<message::MessageRecord>, std::string> fetch_messages(ImapSession& session,
                                                                               std::string_view account,
                                                                               message::FolderKind folder,
                                                                               message::Minutes sync_start) {
  const auto mailbox = folder_mailbox(session, folder);
  if (!mailbox) return std::unexpected(mailbox.error());
  auto selected = select_mailbox(session, *mailbox);
  if (!selected) return std::unexpected(selected.error());
  auto found = search_uids(session, session.commands().uid_search(folder_criterion(folder)));
  if (!found) return std::unexpected(found.error());
  FetchedWindow window{.folder = folder,
                       .account = std::string(account),
                       .mailbox = std::move(selected->name),
                       .uid_validity = selected->uid_validity,
                       .uids = newest_window(std::move(*found)),
                       .sync_start = sync_start};
  if (window.uids.empty()) return std::vector<message::MessageRecord>{};
  const auto sized = sized_window(session, window.uids);
  if (!sized) return std::unexpected(sized.error());
  FetchedRecords records(std::move(window));
  const auto whole = fetch_into(
      session, sized->whole,
      [](imap::CommandWriter& commands, const auto& uids) { return commands.uid_fetch_messages(uids); }, records);
  if (!whole) return std::unexpected(whole.error());
  const auto heads = fetch_into(
      session, sized->too_large,
      [](imap::CommandWriter& commands, const auto& uids) { return commands.uid_fetch_heads(uids, head_size); },
      records);
  if (!heads) return std::unexpected(heads.error());
  return std::move(records).take_records();
}

}  // namespace mail::engine::live
