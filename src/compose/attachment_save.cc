/*
 * Saves a downloaded attachment to a file the user picks, in two steps. begin_save checks that the
 * attachment is still loaded, complete and within the size limit, then starts the save picker
 * along with a pending save. finish_save turns the picker's answer into an outcome and, for a
 * chosen path, writes the content after checking the destination and its folder. Every failure
 * comes back as a sentence for the status line.
 */
#include "compose/attachment_save.h"

#include <filesystem>
#include <span>
#include <system_error>
#include <variant>

#include "compose/attachment_name.h"
#include "message/attachment_rules.h"
#include "platform/storage/atomic_file.h"

namespace mail::compose {
namespace {

namespace fs = std::filesystem;
namespace portal = orvo::ui::portal;
using message::AttachmentRecord;

// A new file is readable and writable by its owner and readable by everyone else.
constexpr fs::perms new_file_mode = fs::perms(0644);
// A replaced file keeps who may read and write it, but never becomes a program:
// the content is someone else's.
constexpr fs::perms kept_mode_bits = fs::perms(0666);

std::expected<const AttachmentRecord*, std::string> find_attachment(const state::MessageStore& store,
                                                                   const message::MessageId& id, std::size_t index) {
  const message::MessageRecord* record = store.find(id);
  // A missing message and an index past its attachments give the same refusal.
  if (record == nullptr || index >= record->attachments.size()) {
    return std::unexpected("attachment is no longer loaded");
  }
  return &record->attachments[index];
}

std::expected<void, std::string> check_savable(const AttachmentRecord& attachment) {
  // A size of zero counts as not downloaded, so an empty attachment is never offered for saving.
  if (!attachment.downloaded || attachment.size == 0) return std::unexpected("attachment content is not downloaded yet");
  if (attachment.size > message::max_attachment_size) {
    return std::unexpected(attachment.filename + " is too large to save here; open it in Files instead");
  }
  // The recorded size must equal the bytes held, so the file written has exactly the size the
  // attachment announced.
  if (attachment.size != attachment.content.size()) {
    return std::unexpected("attachment metadata no longer matches its downloaded content");
  }
  return {};
}

portal::PickRequest save_picker(const AttachmentRecord& attachment) {
  return {.title = "Save attachment",
          .accept_label = "Save",
          .suggested_name = suggested_save_name(attachment.filename),
          .thread_name = "mail-portal-save-attachment"};
}

// Looks at the destination itself, not at what a link there points to. Returns the
// mode the written file gets.
std::expected<fs::perms, std::string> check_destination(const fs::path& destination) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(destination, error);
  // A path with nothing at it yet is accepted at once and gets the new-file mode.
  if (status.type() == fs::file_type::not_found) return new_file_mode;
  if (error) return std::unexpected("couldn’t inspect selected destination: " + error.message());
  if (fs::is_symlink(status)) return std::unexpected("refusing to overwrite a symbolic-link destination");
  if (!fs::is_regular_file(status)) return std::unexpected("selected destination is not a regular file");
  // An existing file keeps its read and write bits and loses the rest: 0755 becomes 0755 & 0666 =
  // 0644.
  return status.permissions() & kept_mode_bits;
}

std::expected<void, std::string> check_folder(const fs::path& destination) {
  const fs::path folder = destination.parent_path();
  // A bare name such as "a.pdf" has an empty parent path and is refused.
  if (folder.empty()) return std::unexpected("selected destination has no parent folder");
  std::error_code error;
  const fs::file_status status = fs::symlink_status(folder, error);
  if (error) return std::unexpected("couldn’t inspect selected folder: " + error.message());
  // symlink_status does not follow a link, so a parent folder that is itself a symbolic link is
  // not a directory here and is refused.
  if (!fs::is_directory(status)) return std::unexpected("selected destination is outside a regular folder");
  return {};
}

std::expected<void, std::string> write_attachment(const AttachmentRecord& attachment, const fs::path& destination) {
  // The held bytes are measured again at write time, apart from the recorded size that
  // check_savable looked at.
  if (attachment.content.size() > message::max_attachment_size) {
    const std::string limit = std::to_string(message::max_attachment_size);
    return std::unexpected("attachment exceeds the " + limit + "-byte save limit");
  }
  const auto mode = check_destination(destination);
  if (!mode) return std::unexpected(mode.error());
  if (auto folder = check_folder(destination); !folder) return folder;
  // The mode passed is the one check_destination returned, either kept from the replaced file or
  // the new-file mode.
  return orvo::atomic_file::write(destination, std::span(attachment.content), *mode);
}

SaveOutcome save_to(const AttachmentRecord& attachment, const fs::path& destination) {
  if (auto written = write_attachment(attachment, destination); !written) {
    return {SaveResult::Failed, "Couldn’t save " + attachment.filename + ": " + written.error()};
  }
  return {SaveResult::Saved, "Saved " + attachment.filename + " to " + destination.string()};
}

}  // namespace

std::expected<SaveStart, std::string> begin_save(const state::MessageStore& store, const message::MessageId& id,
                                                 std::size_t index, bool another_save_running) {
  // Only one save may wait on a picker at a time, and the caller reports whether another one is
  // running.
  if (another_save_running) return std::unexpected("another attachment save is already in progress");
  const auto attachment = find_attachment(store, id, index);
  if (!attachment) return std::unexpected(attachment.error());
  if (auto savable = check_savable(**attachment); !savable) return std::unexpected(savable.error());
  // The picker opens only after every check has passed, so a refused save never shows a dialog.
  return SaveStart{.pending = {.message = id, .index = index, .attachment = **attachment},
                   .picker = portal::save_file(save_picker(**attachment))};
}

SaveOutcome finish_save(const PendingSave& pending, std::optional<portal::SaveAnswer> answer) {
  // An absent answer means the picker ended without replying, which counts as a failure and not as
  // a cancel.
  if (!answer) return {SaveResult::Failed, "Attachment save picker stopped unexpectedly"};
  if (std::holds_alternative<portal::Cancelled>(*answer)) return {SaveResult::Cancelled, "Attachment save cancelled"};
  if (const auto* error = std::get_if<portal::PortalError>(&*answer)) {
    return {SaveResult::Failed, "Attachment save unavailable: " + error->message};
  }
  // Any remaining answer is the chosen path. The record taken at begin_save is written, and the
  // store is not looked up again.
  return save_to(pending.attachment, std::get<fs::path>(*answer));
}

}  // namespace mail::compose
