/*
 * Reads and writes a small JSON preferences file under an optional folder. Each load parses the
 * whole file again through read_preferences and falls back to a default on any trouble. A save
 * rewrites the file with one key changed and the other keys kept. Without a folder, loads give
 * defaults and saves do nothing.
 */
#include "state/local_preferences.h"

#include <nlohmann/json.hpp>

#include <cstdint>

#include "platform/json/strict_json.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/private_folder.h"

namespace mail::state {
namespace {

constexpr std::string_view format_key = "compose_format";
constexpr std::string_view message_size_key = "max_message_size_mb";
constexpr std::uint64_t max_preferences_size = 64 * 1024;
constexpr std::size_t megabyte = 1024 * 1024;
constexpr std::uint64_t default_message_size_mb = 50;
// The largest value gives 2048 × 1048576 = 2147483648 bytes, which still fits a 32-bit size_t.
constexpr std::uint64_t largest_message_size_mb = 2048;

// The preferences as an object; none when the file is missing, unreadable or no object.
std::optional<nlohmann::ordered_json> read_preferences(const std::optional<std::filesystem::path>& folder) {
  if (!folder) return std::nullopt;
  const auto text = orvo::atomic_file::read(*folder / preferences_file_name, max_preferences_size);
  if (!text) return std::nullopt;
  auto json = orvo::json::parse_strict(*text);
  if (!json || !json->is_object()) return std::nullopt;
  return std::move(*json);
}

std::expected<void, std::string> write_preferences(const std::filesystem::path& folder, ComposeFormat format) {
  if (auto created = orvo::storage::create_private_folder(folder); !created) return created;
  // The file is read back first so only the format key is replaced; a file that is unreadable or
  // not an object is replaced by a fresh object, and its contents are lost.
  nlohmann::ordered_json preferences = read_preferences(folder).value_or(nlohmann::ordered_json::object());
  preferences[format_key] = format == ComposeFormat::RichText ? "html" : "text";
  return orvo::atomic_file::write(folder / preferences_file_name, preferences.dump(), orvo::storage::private_file_mode);
}

}  // namespace

ComposeFormat load_compose_format(const std::optional<std::filesystem::path>& folder) {
  const auto preferences = read_preferences(folder);
  if (!preferences) return ComposeFormat::PlainText;
  const auto format = preferences->find(format_key);
  const bool html = format != preferences->end() && format->is_string() && format->get<std::string>() == "html";
  return html ? ComposeFormat::RichText : ComposeFormat::PlainText;
}

std::size_t load_message_size_limit(const std::optional<std::filesystem::path>& folder) {
  std::uint64_t megabytes = default_message_size_mb;
  if (const auto preferences = read_preferences(folder)) {
    const auto size = preferences->find(message_size_key);
    // Negative and fractional numbers fail the unsigned check, and 0 fails the range check, so
    // these keep 50 MB; 100 gives 100 × 1048576 = 104857600 bytes.
    if (size != preferences->end() && size->is_number_unsigned() && size->get<std::uint64_t>() >= 1 &&
        size->get<std::uint64_t>() <= largest_message_size_mb) {
      megabytes = size->get<std::uint64_t>();
    }
  }
  return static_cast<std::size_t>(megabytes) * megabyte;
}

std::expected<void, std::string> save_compose_format(const std::optional<std::filesystem::path>& folder,
                                                     ComposeFormat format) {
  if (!folder) return {};
  if (auto written = write_preferences(*folder, format); !written) {
    // The prefix turns the file or folder error into a complete status sentence.
    return std::unexpected("Compose format changed, but could not save that preference: " + written.error());
  }
  return {};
}

}  // namespace mail::state
