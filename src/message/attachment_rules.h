#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "message/draft_data.h"

namespace mail::message {

// What every attachment keeps to, whichever way it travels: staged from a file, kept
// in the store, written into a draft on disk, sent, or saved from a received message.
// Drafts are files that other hands may have written, so the rules are checked again
// wherever an attachment is read back, not only where it is made.

// 32 MiB.
inline constexpr std::uint64_t max_attachment_size = 33'554'432;
inline constexpr std::size_t max_attachment_name_characters = 180;
inline constexpr std::size_t max_attachment_type_length = 127;
inline constexpr std::size_t max_attachments_per_draft = 16;
// 128 MiB.
inline constexpr std::uint64_t max_draft_attachments_size = 134'217'728;

// A draft refers to stored content by this prefix and the store's key.
inline constexpr std::string_view attachment_content_id_prefix = "mail-attachment:blake3:";

std::string attachment_content_id(std::string_view store_key);

// The store key a content id refers to (the prefix and 64 hexadecimal digits, in
// either case), in the lower-case form the store files it under.
std::optional<std::string> attachment_store_key(std::string_view content_id);

// 1 to 180 characters of UTF-8 without "/", "\" or control characters.
bool is_valid_attachment_name(std::string_view name);

// The name a received attachment is shown, published and saved under. A sender can
// name it anything, so only the last path component is kept, without the control and
// bidirectional formatting characters that could make it read as another name, cut to
// 180 characters with its extension kept; "attachment.bin" when nothing usable is left.
std::string received_attachment_name(std::string_view sent_name);

// A type such as "application/pdf" of at most 127 printable ASCII characters, without
// blanks, quotes or backslashes: it is copied into a header of the sent message, and
// nothing may end or quote its way out of it.
bool is_valid_attachment_type(std::string_view type);

// `type` with every character the rule refuses dropped, cut to the longest allowed;
// "application/octet-stream" when what is left has no type on each side of a "/".
std::string cleaned_attachment_type(std::string_view type);

// The name, type and size rules together.
bool has_valid_metadata(const DraftAttachment& attachment);

}  // namespace mail::message
