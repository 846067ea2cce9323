#pragma once

#include <expected>
#include <filesystem>
#include <string>

namespace orvo::storage {

// Creates `folder` and its missing ancestors readable by their owner only (0700),
// because what the program keeps there — drafts, account secrets — is nobody
// else's to read. Folders that already exist keep their mode.
std::expected<void, std::string> create_private_folder(const std::filesystem::path& folder);

}  // namespace orvo::storage
