/*
 * Brings a draft within fixed bounds before it is used. Each address field, the subject and both
 * bodies lose control characters and are cut to a character limit. A calendar payload that is not
 * an invitation is dropped. Attachments are filtered by count, total size, metadata, store key and
 * repeated content id.
 */
#include "doc/draft_normalization.h"

#include <algorithm>
#include <cstdint>

#include "doc/invitation_payload.h"
#include "doc/text_normalization.h"
#include "message/attachment_rules.h"

namespace mail::doc {
namespace {

constexpr std::size_t max_address_characters = 8'192;
constexpr std::size_t max_subject_characters = 998;
constexpr std::size_t max_body_characters = 262'144;

bool is_valid(const message::DraftAttachment& attachment) {
  return message::has_valid_metadata(attachment) && message::attachment_store_key(attachment.content_id);
}

bool is_kept(const std::vector<message::DraftAttachment>& kept, const std::string& content_id) {
  return std::ranges::find(kept, content_id, &message::DraftAttachment::content_id) != kept.end();
}

}  // namespace

std::vector<message::DraftAttachment> normalize_attachments(const std::vector<message::DraftAttachment>& attachments) {
  std::vector<message::DraftAttachment> kept;
  std::uint64_t total = 0;
  for (const message::DraftAttachment& attachment : attachments) {
    // Only kept attachments count toward the cap, so invalid or repeated ones do not use up the
    // allowance.
    if (kept.size() == message::max_attachments_per_draft) break;
    // Each size is at most 32 MiB once valid, so the sum cannot wrap.
    const bool fits = is_valid(attachment) && total + attachment.size <= message::max_draft_attachments_size;
    // An attachment too large for the remaining room is skipped without ending the loop, so a
    // smaller one after it can still fit. For example, with 10 MiB left, an 11 MiB file is passed
    // over and a following 3 MiB file is taken. A content id already kept is dropped, and the
    // first occurrence wins.
    if (!fits || is_kept(kept, attachment.content_id)) continue;
    total += attachment.size;
    kept.push_back(attachment);
  }
  return kept;
}

message::DraftData normalize_draft(message::DraftData draft) {
  for (std::string* address : {&draft.to, &draft.cc, &draft.bcc}) {
    *address = normalize_text(*address, max_address_characters, TextMode::SingleLine);
  }
  draft.subject = normalize_text(draft.subject, max_subject_characters, TextMode::SingleLine);
  draft.body = normalize_text(draft.body, max_body_characters, TextMode::MultiLine);
  if (draft.html_body) draft.html_body = normalize_text(*draft.html_body, max_body_characters, TextMode::MultiLine);
  // A payload that is not an invitation is removed on its own; the rest of the draft is kept.
  if (draft.calendar_ics && !is_invitation_payload(*draft.calendar_ics)) draft.calendar_ics.reset();
  draft.attachments = normalize_attachments(draft.attachments);
  return draft;
}

}  // namespace mail::doc
