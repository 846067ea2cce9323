/*
 * Creates a folder and its missing ancestors with mode 0700, recursing towards the root first and
 * then making each folder on the way back.
 */
#include "platform/storage/private_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

namespace orvo::storage {

std::expected<void, std::string> create_private_folder(const std::filesystem::path& folder) {
  std::error_code error;
  // An empty path, as the parent of a bare relative name, ends the recursion. A folder that
  // already exists is left with its mode. If is_directory fails, mkdir below reports the problem
  // instead.
  if (folder.empty() || std::filesystem::is_directory(folder, error)) return {};
  // The root is its own parent, so the recursion stops there.
  if (folder.parent_path() != folder) {
    if (auto parent = create_private_folder(folder.parent_path()); !parent) return parent;
  }
  // EEXIST is accepted, so a folder made by another process in the meantime counts as success.
  if (::mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
    return std::unexpected("could not create the folder " + folder.string() + ": " +
                           std::generic_category().message(errno));
  }
  return {};
}

}  // namespace orvo::storage
