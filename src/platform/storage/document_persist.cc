/*
 * Opens the document kept in `folder`: creates the folder privately, opens the journal file inside
 * it, and hands the journal to Document::restore, passing either step's error up unchanged.
 */
#include "platform/storage/document_persist.h"

#include "platform/storage/document_journal.h"
#include "platform/storage/private_folder.h"

namespace orvo::storage::persist {

std::expected<Document, std::string> open(const std::filesystem::path& folder) {
  if (auto created = create_private_folder(folder); !created) return std::unexpected(created.error());
  auto journal = DocumentJournal::open(folder / document_file_name);
  if (!journal) return std::unexpected(journal.error());
  return Document::restore(std::move(*journal));
}

}  // namespace orvo::storage::persist
