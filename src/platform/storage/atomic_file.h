#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace orvo::atomic_file {

// Replaces `path` whole with `bytes`: the content goes to a temporary file in the
// same folder, is flushed to disk and renamed over the destination, so a reader
// sees either the old file or the new one, never a mix. `mode` applies to the new file.
std::expected<void, std::string> write(const std::filesystem::path& path, std::span<const std::byte> bytes,
                                       std::filesystem::perms mode = std::filesystem::perms(0644));

std::expected<void, std::string> write(const std::filesystem::path& path, std::string_view text,
                                       std::filesystem::perms mode = std::filesystem::perms(0644));

// Reads a whole regular file of at most `max_size` bytes. Anything else is an error
// that names the path: a missing file, a named pipe or device (refused without
// waiting for a writer), a folder, or a file above the limit.
std::expected<std::string, std::string> read(const std::filesystem::path& path, std::uint64_t max_size);

}  // namespace orvo::atomic_file
