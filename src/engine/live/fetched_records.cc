/*
 * Turns FETCH responses into message records while they stream in. take() filters each response
 * against the set of UIDs still awaited. record_of() parses the body together with its flags, date
 * and server location, and cuts a partial body down to its header. keep() merges records that
 * share an id, so the highest UID wins and the record stays at the position of the first copy.
 */
#include "engine/live/fetched_records.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "message/message_date.h"
#include "message/parse_message.h"
#include "platform/format/bytes.h"
#include "platform/log/log.h"

namespace mail::engine::live {
namespace {

bool has_flag(const imap::FetchedMessage& fetched, std::string_view flag) {
  // Exact, case-sensitive match against the flag list; a response with no flag list counts as
  // having no flags.
  return fetched.flags && std::ranges::find(*fetched.flags, flag) != fetched.flags->end();
}

std::optional<message::ServerLocation> location_of(std::uint32_t uid, const FetchedWindow& window) {
  // Without UIDVALIDITY a UID cannot name the message beyond this session, so no location is
  // given.
  if (!window.uid_validity) return std::nullopt;
  return message::ServerLocation{
      .account = window.account, .mailbox = window.mailbox, .uid_validity = *window.uid_validity, .uid = uid};
}

// The header of a message of which only the start came, through the blank line that
// ends it; all of what came when the header is longer still.
std::string_view header_of(std::string_view start) {
  const std::size_t blank_line = start.find("\r\n\r\n");
  // The added 4 keeps the blank line itself, so the header still ends with CRLF CRLF.
  return blank_line == std::string_view::npos ? start : start.substr(0, blank_line + 4);
}

std::string too_large_note(std::optional<std::uint32_t> size) {
  // With no size, the note reads "This message is too large to download."
  const std::string size_text = size ? " (" + orvo::format::bytes(*size) + ")" : "";
  return "This message" + size_text + " is too large to download.";
}

// Only the header was read: the content stays on the server.
void keep_header_only(message::MessageRecord& record, const imap::FetchedMessage& fetched) {
  record.body = too_large_note(fetched.rfc822_size);
  record.html_body.reset();
  record.attachments.clear();
}

std::optional<message::MessageRecord> record_of(const imap::FetchedMessage& fetched, std::uint32_t uid,
                                                const FetchedWindow& window) {
  // A set body_origin means the server answered a partial fetch, so only the start of the message
  // came.
  const bool whole = !fetched.body_origin;
  // For a partial body only its header is parsed, and the date falls back on that header.
  const std::string_view raw = whole ? std::string_view(*fetched.body) : header_of(*fetched.body);
  const message::Delivery delivery{
      .folder = window.folder,
      .read = has_flag(fetched, "\\Seen"),
      .starred = has_flag(fetched, "\\Flagged"),
      .date = message::message_date(fetched.internal_date, raw, window.sync_start),
      .location = location_of(uid, window),
  };
  // A body that fails to parse is logged and dropped rather than failing the whole fetch.
  auto record = message::parse_message(raw, delivery);
  if (!record) {
    orvo::log::warn("mail::engine", "mail: skipping a fetched message that cannot be read",
                    {{"uid", std::to_string(uid)}, {"error", record.error()}});
    return std::nullopt;
  }
  // Whatever body fields parsing filled in from the header bytes are replaced by the note.
  if (!whole) keep_header_only(*record, fetched);
  return std::move(*record);
}

}  // namespace

FetchedRecords::FetchedRecords(FetchedWindow window)
    : window_(std::move(window)), awaited_(window_.uids.begin(), window_.uids.end()) {}

bool FetchedRecords::take(imap::Response& response) {
  const auto* fetched = std::get_if<imap::FetchedMessage>(&response);
  if (fetched == nullptr) return false;
  // Returns true for every FETCH so that the session keeps none of them. erase returns 0 for a UID
  // that was never awaited or was already taken, which drops strays and second copies. A bodiless
  // FETCH leaves its UID awaited.
  if (!fetched->body || !fetched->uid || !awaited_.erase(*fetched->uid)) return true;
  if (auto record = record_of(*fetched, *fetched->uid, window_)) keep(std::move(*record), *fetched->uid);
  return true;
}

void FetchedRecords::keep(message::MessageRecord record, std::uint32_t uid) {
  // try_emplace inserts only for a new id, and index is records_.size(), which is the slot that
  // push_back is about to fill.
  const auto [kept, first] = kept_.try_emplace(record.id, Kept{.index = records_.size(), .uid = uid});
  if (first) {
    records_.push_back(std::move(record));
    return;
  }
  // A lower UID never replaces a higher one. If UIDs 7 then 9 share an id, 9 overwrites 7 in its
  // slot; if 9 comes before 7, 7 is dropped.
  if (uid < kept->second.uid) return;
  kept->second.uid = uid;
  records_[kept->second.index] = std::move(record);
}

}  // namespace mail::engine::live
