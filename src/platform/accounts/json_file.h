#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>

namespace orvo::accounts {

// Settings files are small; a larger one is damaged or not ours.
inline constexpr std::uint64_t max_settings_file_size = std::uint64_t{4} << 20;

// A JSON document on disk: none when the file does not exist, an error when it
// exists but is no regular file, is larger than `max_size`, or cannot be read or
// parsed. The error never quotes the file's content, which may be a secret.
std::expected<std::optional<nlohmann::ordered_json>, std::string> read_json_file(
    const std::filesystem::path& path, std::uint64_t max_size = max_settings_file_size);

// Creates the folder owner-only when needed and replaces the file atomically with
// one readable by its owner alone.
std::expected<void, std::string> write_json_file(const std::filesystem::path& path, const nlohmann::ordered_json& json);

}  // namespace orvo::accounts
