/*
 * Reads a settings file as a JSON object and writes one back, keeping absence, unreadable files
 * and bad content apart.
 */
#include "platform/accounts/json_file.h"

#include "platform/json/strict_json.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/private_folder.h"

namespace orvo::accounts {

std::expected<std::optional<nlohmann::ordered_json>, std::string> read_json_file(const std::filesystem::path& path,
                                                                                   std::uint64_t max_size) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) {
    // A failing check is an error; only a file that is truly absent gives none.
    if (error) return std::unexpected("could not look at " + path.string() + ": " + error.message());
    return std::nullopt;
  }
  auto text = atomic_file::read(path, max_size);
  if (!text) return std::unexpected(text.error());
  auto json = json::parse_strict(*text);
  if (!json) return std::unexpected(path.string() + ": " + json.error());
  // A valid document whose top level is an array or a scalar is still rejected.
  if (!json->is_object()) return std::unexpected(path.string() + " is not a JSON object");
  return std::move(*json);
}

std::expected<void, std::string> write_json_file(const std::filesystem::path& path,
                                                 const nlohmann::ordered_json& json) {
  // The folder's error is returned as it is, and no write is attempted.
  if (auto folder = storage::create_private_folder(path.parent_path()); !folder) return folder;
  return atomic_file::write(path, json.dump(), storage::private_file_mode);
}

}  // namespace orvo::accounts
