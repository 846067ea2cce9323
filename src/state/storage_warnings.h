#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace mail::state {

// Files whose trouble keeps the user's changes from being saved, each with the
// sentence that tells the user so. Such a file is never overwritten: it may hold
// what the user wants back.
struct StorageWarnings {
  std::optional<std::string> accounts;  // the account store or the secret vault cannot be read
  std::optional<std::string> document;  // the mail document cannot be read or saved
};

std::string unreadable_accounts_warning(const std::filesystem::path& file);
std::string unreadable_document_warning(const std::filesystem::path& file);
std::string unsaved_changes_warning(std::string_view error);

}  // namespace mail::state
