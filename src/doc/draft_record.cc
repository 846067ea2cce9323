/*
 * Builds the message record a draft stands for, turning each draft attachment into an attachment
 * record that refers to its content by content id.
 */
#include "doc/draft_record.h"

#include "engine/smtp/address_list.h"
#include "platform/text/ascii.h"

namespace mail::doc {
namespace {

using message::AttachmentRecord;

// Makes one record per attachment, in order, with no filtering; the content id becomes the content
// reference.
std::vector<AttachmentRecord> attachment_records(const std::vector<message::DraftAttachment>& attachments) {
  std::vector<AttachmentRecord> records;
  records.reserve(attachments.size());
  for (const message::DraftAttachment& attachment : attachments) {
    records.push_back({.filename = attachment.filename,
                       .mime_type = attachment.mime,
                       .content_ref = attachment.content_id,
                       .size = attachment.size});
  }
  return records;
}

}  // namespace

message::MessageRecord draft_record(const message::DraftData& draft, const message::Contact& from, message::Minutes now,
                                    const message::MessageId& id, message::FolderKind folder) {
  // A subject of only blanks counts as untitled, so "  " becomes "(no subject)". Any other subject
  // is kept exactly as typed, surrounding blanks included.
  const bool untitled = orvo::text::trim_blanks(draft.subject).empty();
  return {.from = from,
          .to = engine::smtp::split_address_list(draft.to),
          .cc = engine::smtp::split_address_list(draft.cc),
          .subject = untitled ? "(no subject)" : draft.subject,
          .body = draft.body,
          .attachments = attachment_records(draft.attachments),
          .html_body = draft.html_body,
          .id = id,
          .date = now,
          .read = true,
          .folder = folder};
}

}  // namespace mail::doc
