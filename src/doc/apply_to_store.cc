/*
 * Reconciles message records with the per-message decisions held in the document. apply_to_store
 * walks the whole store: it first removes messages marked purged, then overlays the read, starred,
 * folder and labels values found under each message's flags. receive does the same for one
 * incoming record after projecting it into the document. LocalFlags points into the document, so
 * it is read and used before anything else changes the document.
 */
#include "doc/apply_to_store.h"

#include <optional>
#include <string>
#include <vector>

#include "doc/document_layout.h"
#include "doc/message_marks.h"

namespace mail::doc {
namespace {

using message::MessageId;
using message::MessageRecord;
using orvo::storage::Document;
using orvo::storage::DocumentMap;
using orvo::storage::TextList;

// The document's decisions for one message; each absent one leaves the record's value.
struct LocalFlags {
  const bool* read = nullptr;
  const bool* starred = nullptr;
  std::optional<message::FolderKind> folder;
  const TextList* labels = nullptr;
};

// When folder_from_identifier yields no value for the stored text, folder stays empty. The
// record's folder then stands, just as when no folder is stored.
LocalFlags local_flags(const Document& document, const MessageId& id) {
  const std::string* folder = document.get<std::string>(flags_path(id, "folder"));
  return {.read = document.get<bool>(flags_path(id, "read")),
          .starred = document.get<bool>(flags_path(id, "starred")),
          .folder = folder == nullptr ? std::nullopt : message::folder_from_identifier(*folder),
          .labels = document.get<TextList>(flags_path(id, "labels"))};
}

// Absent values never count, so a message whose flags map holds nothing compares equal and is left
// alone.
bool differs(const MessageRecord& record, const LocalFlags& flags) {
  return (flags.read && *flags.read != record.read) || (flags.starred && *flags.starred != record.starred) ||
         (flags.folder && *flags.folder != record.folder) || (flags.labels && *flags.labels != record.labels);
}

MessageRecord with_flags(MessageRecord record, const LocalFlags& flags) {
  if (flags.read) record.read = *flags.read;
  if (flags.starred) record.starred = *flags.starred;
  if (flags.folder) record.folder = *flags.folder;
  if (flags.labels) record.labels = *flags.labels;
  return record;
}

bool is_purged(const Document& document, const MessageId& id) {
  const bool* purged = document.get<bool>(message_path(id, "purged"));
  return purged != nullptr && *purged;
}

}  // namespace

void apply_to_store(const Document& document, state::MessageStore& store) {
  // The order is copied because remove and insert change the store while it is walked. Purged ids
  // stay in this copy and are skipped below once find no longer yields them.
  const std::vector<MessageId> ids = store.order();
  for (const MessageId& id : ids) {
    if (is_purged(document, id)) store.remove(id);
  }
  // Without any flags map there is nothing to overlay, so the second pass is skipped entirely.
  if (document.get<DocumentMap>(flags_path()) == nullptr) return;
  for (const MessageId& id : ids) {
    const MessageRecord* record = store.find(id);
    if (record == nullptr || document.get<DocumentMap>(flags_path(id)) == nullptr) continue;
    const LocalFlags flags = local_flags(document, id);
    // Copied only when it changes: records carry whole bodies and attachments.
    if (differs(*record, flags)) store.insert(with_flags(*record, flags));
  }
}

std::optional<MessageRecord> receive(Document& document, MessageRecord record) {
  project_message(document, record);
  // This check comes after projecting, so a purge mark already in the document wins over a fresh
  // delivery of the same message.
  if (is_purged(document, record.id)) return std::nullopt;
  const LocalFlags flags = local_flags(document, record.id);
  return with_flags(std::move(record), flags);
}

}  // namespace mail::doc
