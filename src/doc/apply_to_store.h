#pragma once

#include <optional>

#include "message/message_record.h"
#include "platform/storage/document.h"
#include "state/message_store.h"

namespace mail::doc {

// Imposes the user's decisions on what the engine delivered: purged messages leave
// the store, and every read, starred, folder and labels value the document holds
// replaces the record's. Each record that changes bumps the store's revision once.
void apply_to_store(const orvo::storage::Document& document, state::MessageStore& store);

// A record the engine delivered, on its way into the store: the server's state is
// projected into the document as a starting point, then the document's decisions
// are laid over the record. None when the user deleted the message for good.
[[nodiscard]] std::optional<message::MessageRecord> receive(orvo::storage::Document& document,
                                                            message::MessageRecord record);

}  // namespace mail::doc
