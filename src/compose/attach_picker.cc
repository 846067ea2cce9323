/*
 * Attaches a user-picked file to the open composer. open_attach_picker starts the file picker and
 * returns its slot. When the answer arrives, take_attach_answer sorts it into a picked file, a
 * cancellation or a picker error, and stages a picked file before adding it. Every outcome becomes
 * one status message with a tone.
 */
#include "compose/attach_picker.h"

#include <utility>

#include "compose/attachment_name.h"
#include "compose/stage_attachment.h"
#include "platform/variant/overloaded.h"

namespace mail::compose {
namespace {

namespace portal = orvo::ui::portal;

using state::StatusKind;
using Status = state::effect::Status;

// The name is computed before the composer check, so every message after it, including failures,
// shows the same staged name.
Status attach_file(portal::OpenedFile file, Composer& composer, orvo::storage::BlobStore& store) {
  const std::string name = staged_file_name(file.name());
  // Closing the composer while the picker was open counts as a cancellation, so the picked file is
  // dropped unstaged.
  if (!composer.is_open()) return {"Attachment selection cancelled because the composer was closed", StatusKind::Info};
  // Read before the file is moved into into_file, which consumes it.
  const std::string reported = file.name();
  auto staged = stage_attachment(store, std::move(file).into_file(), reported);
  // A staging failure and a refused attachment are folded into one result so that both produce the
  // same failure message.
  const std::expected<void, std::string> added = staged
                                                     ? composer.add_attachment(std::move(*staged))
                                                     : std::expected<void, std::string>(std::unexpect, staged.error());
  if (!added) return {"Couldn\u2019t attach " + name + ": " + added.error(), StatusKind::Failure};
  return {"Attached " + name, StatusKind::Success};
}

}  // namespace

AttachSlot open_attach_picker() {
  // The picker offers every file type.
  return portal::open_file({.title = "Attach file",
                            .accept_label = "Attach",
                            .filter = portal::FileFilter::all_files(),
                            .thread_name = "mail-portal-stage-attachment"});
}

Status take_attach_answer(std::optional<portal::OpenAnswer> answer, Composer& composer,
                          orvo::storage::BlobStore& store) {
  // No answer at all means the picker ended without reporting a choice or a cancellation.
  if (!answer) return {"Attachment picker disconnected before selecting a file", StatusKind::Failure};
  // The three kinds of picker answer map to attaching the file, an information status and a
  // failure status.
  return std::visit(orvo::Overloaded{
                        [&](portal::OpenedFile& file) { return attach_file(std::move(file), composer, store); },
                        [](const portal::Cancelled&) {
                          return Status{"Attachment selection cancelled", StatusKind::Info};
                        },
                        [](const portal::PortalError& error) {
                          return Status{"Couldn\u2019t open attachment picker: " + error.message, StatusKind::Failure};
                        },
                    },
                    *answer);
}

}  // namespace mail::compose
