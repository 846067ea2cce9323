#include "engine/live/fetched_records.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "message/message_date.h"
#include "message/parse_message.h"
#include "platform/log/log.h"

namespace mail::engine::live {
namespace {

bool has_flag(const imap::FetchedMessage& fetched, std::string_view flag) {
  return fetched.flags && std::ranges::find(*fetched.flags, flag) != fetched.flags->end();
}

std::optional<message::ServerLocation> location_of(std::uint32_t uid, const FetchedWindow& window) {
  if (!window.uid_validity) return std::nullopt;
  return message::ServerLocation{
      .account = window.account, .mailbox = window.mailbox, .uid_validity = *window.uid_validity, .uid = uid};
}

std::optional<message::MessageRecord> record_of(const imap::FetchedMessage& fetched, std::uint32_t uid,
                                                const FetchedWindow& window) {
  const message::Delivery delivery{
      .folder = window.folder,
      .read = has_flag(fetched, "\\Seen"),
      .starred = has_flag(fetched, "\\Flagged"),
      .date = message::message_date(fetched.internal_date, *fetched.body, window.sync_start),
      .location = location_of(uid, window),
  };
  auto record = message::parse_message(*fetched.body, delivery);
  if (!record) {
    orvo::log::warn("mail::engine", "mail: skipping a fetched message that cannot be read",
                    {{"uid", std::to_string(uid)}, {"error", record.error()}});
    return std::nullopt;
  }
  return std::move(*record);
}

}  // namespace

std::vector<message::MessageRecord> fetched_records(const std::vector<imap::Response>& answer,
                                                    const FetchedWindow& window) {
  std::unordered_set<std::uint32_t> awaited(window.uids.begin(), window.uids.end());
  std::vector<message::MessageRecord> records;
  for (const imap::Response& response : answer) {
    const auto* fetched = std::get_if<imap::FetchedMessage>(&response);
    if (fetched == nullptr || !fetched->body || !fetched->uid || !awaited.erase(*fetched->uid)) continue;
    if (auto record = record_of(*fetched, *fetched->uid, window)) records.push_back(std::move(*record));
  }
  return records;
}

}  // namespace mail::engine::live
