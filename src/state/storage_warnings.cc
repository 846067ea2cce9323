#include "state/storage_warnings.h"

namespace mail::state {

std::string unreadable_accounts_warning(const std::filesystem::path& file) {
  return "Account changes aren\u2019t being saved: couldn\u2019t read " + file.string() + ", which was left untouched";
}

// Unlike the accounts warning, this one says that all changes go unsaved, not only account
// changes.
std::string unreadable_document_warning(const std::filesystem::path& file) {
  return "Changes aren\u2019t being saved: couldn\u2019t read " + file.string() + ", which was left untouched";
}

std::string unsaved_changes_warning(std::string_view error) {
  return "Changes aren\u2019t being saved: " + std::string(error);
}

}  // namespace mail::state
