#pragma once

#include <expected>
#include <filesystem>
#include <string>

namespace orvo::storage {

// The mode of every file the program keeps in such a folder.
inline constexpr std::filesystem::perms private_file_mode =
    std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

// Creates `folder` and its missing ancestors readable by their owner only (0700),
// because what the program keeps there — drafts, account secrets — is nobody
// else's to read. Folders that already exist keep their mode.
std::expected<void, std::string> create_private_folder(const std::filesystem::path& folder);

}  // namespace orvo::storage
