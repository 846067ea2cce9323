#pragma once

#include <optional>
#include <string>

#include "compose/composer.h"
#include "platform/storage/blob_store.h"
#include "platform/thread/one_result_slot.h"
#include "platform/ui/portal.h"
#include "state/ui_effect.h"

namespace mail::compose {

using AttachSlot = orvo::thread::OneResultSlot<orvo::ui::portal::OpenAnswer>;

// Opens the picker for a file to attach, on its own thread.
AttachSlot open_attach_picker();

// What the picker's answer does, as the status line says it: the chosen file is
// staged into `store` and added to the composer, unless the composer has closed
// meanwhile. None means the picker ended without answering.
state::effect::Status take_attach_answer(std::optional<orvo::ui::portal::OpenAnswer> answer, Composer& composer,
                                         orvo::storage::BlobStore& store);

}  // namespace mail::compose
