#pragma once

#include "message/contact.h"
#include "message/draft_data.h"
#include "message/message_record.h"

namespace mail::doc {

// The message a draft makes, read, from `from` and dated `now`, in `folder`: the
// recipients as typed, "(no subject)" for a blank subject, its bodies, and its
// attachments by their stored content.
message::MessageRecord draft_record(const message::DraftData& draft, const message::Contact& from, message::Minutes now,
                                    const message::MessageId& id, message::FolderKind folder);

}  // namespace mail::doc
