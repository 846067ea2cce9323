/*
 * Keeps a Drafts-folder record of the draft being composed in the store under one id, and makes
 * sure the document has an entry for it.
 */
#include "doc/draft_mirror.h"

#include "doc/draft_record.h"
#include "doc/message_marks.h"

namespace mail::doc {

std::optional<message::MessageId> mirror_draft(orvo::storage::Document& document, state::MessageStore& store,
                                               const message::DraftData& draft, const message::Contact& from,
                                               message::Minutes now, std::optional<message::MessageId> remembered) {
  // A draft with no recipients, subject or body stores nothing and returns the remembered id
  // unchanged, which may be none.
  if (draft.to.empty() && draft.subject.empty() && draft.body.empty()) return remembered;
  // The first stored save picks a random id. Later calls that pass it back as remembered insert
  // under the same id.
  const message::MessageId id = remembered ? *remembered : message::MessageId::random();
  store.insert(draft_record(draft, from, now, id, message::FolderKind::Drafts));
  ensure_message(document, id);
  return id;
}

}  // namespace mail::doc
