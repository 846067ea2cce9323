/*
 * Builds a stored record from the MIME reader's content and the delivery's date, flags, folder and
 * location. Missing headers get defaults, and an HTML-only body is turned into text while the HTML
 * is kept beside it. Attachments get normalised names and types guessed from those names. The id
 * is set last, from the Message-ID or else a fallback.
 */
#include "message/record_from_mime.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "message/attachment_rules.h"
#include "message/html_to_text.h"
#include "message/mime_reader.h"
#include "message/mime_type.h"

namespace mail::message {
namespace {

Contact sender(const std::vector<Contact>& from) {
  // With no From mailbox, a placeholder address stands in so every record has a sender; of several
  // From mailboxes, only the first is kept.
  if (from.empty()) return Contact{.address = "unknown@unknown"};
  return from.front();
}

std::string subject(std::optional<std::string> header) {
  return header ? std::move(*header) : "(no subject)";
}

std::string body(std::optional<std::string> plain_body, const std::optional<std::string>& html_body) {
  if (plain_body) return std::move(*plain_body);
  // A plain body wins even when it is empty; with neither body, the text is empty.
  return html_body ? html_to_text(*html_body) : std::string();
}

// A reply names its whole ancestry in References, root first; In-Reply-To only its parent.
std::optional<std::string> thread_ref(const MimeContent& content) {
  // Taking the first References entry gives replies at every depth the same root; with only
  // In-Reply-To, its last listed id is used.
  if (!content.references.empty()) return content.references.front();
  if (!content.in_reply_to.empty()) return content.in_reply_to.back();
  return std::nullopt;
}

AttachmentRecord attachment(MimeAttachment part) {
  std::string filename = received_attachment_name(part.filename);
  std::string mime_type = mime_type_for(filename);
  // Measured before the content is moved out; an empty part is recorded as not downloaded.
  const std::uint64_t size = part.content.size();
  return AttachmentRecord{
      .filename = std::move(filename),
      .mime_type = std::move(mime_type),
      .content = std::move(part.content),
      .size = size,
      .downloaded = size > 0,
  };
}

std::vector<AttachmentRecord> attachments(std::vector<MimeAttachment> parts) {
  std::vector<AttachmentRecord> records;
  records.reserve(parts.size());
  std::transform(std::make_move_iterator(parts.begin()), std::make_move_iterator(parts.end()),
                 std::back_inserter(records), attachment);
  return records;
}

MessageId id_without_message_id(const Delivery& delivery, std::string_view raw) {
  return delivery.location ? MessageId::from_server_location(*delivery.location) : MessageId::from_content(raw);
}

// A Message-ID that is empty but for its brackets names nothing: the message is
// identified like one without the header, instead of sharing one id with all its kind.
void identify(MessageRecord& record, std::optional<std::string> message_id, const Delivery& delivery,
              std::string_view raw) {
  const auto derived = message_id ? MessageId::from_message_id(*message_id) : std::nullopt;
  if (!derived) {
    record.id = id_without_message_id(delivery, raw);
    return;
  }
  record.id = *derived;
  record.message_id = std::move(message_id);
}

}  // namespace

MessageRecord record_from_mime(MimeContent content, const Delivery& delivery, std::string_view raw) {
  MessageRecord record{
      .from = sender(content.from),
      .to = std::move(content.to),
      .cc = std::move(content.cc),
      .subject = subject(std::move(content.subject)),
      .body = body(std::move(content.plain_body), content.html_body),
      .attachments = attachments(std::move(content.attachments)),
      .thread_ref = thread_ref(content),
      .html_body = std::move(content.html_body),
      .date = delivery.date,
      .read = delivery.read,
      .starred = delivery.starred,
      .folder = delivery.folder,
      .location = delivery.location,
  };
  // record.message_id stays empty unless an id was derived from it, so a record never keeps a
  // Message-ID that its id did not come from.
  identify(record, std::move(content.message_id), delivery, raw);
  return record;
}

}  // namespace mail::message
