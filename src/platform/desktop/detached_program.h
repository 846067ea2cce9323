#pragma once

#include <chrono>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvo::desktop {

// The executable file `name` in the first of the colon-separated folders of
// `search_path` (the form of PATH) that holds one; none when no folder does.
std::optional<std::filesystem::path> find_program(std::string_view name, std::string_view search_path);

// Starts `program` with `arguments`, passed as they are, with no shell between, and
// lets it run on its own: once started it is no child of this process, so nothing here
// waits for it or has to collect it, and it inherits none of this process's open files
// but the standard error. Fails when it cannot be started, or when it ends with a
// failure within `grace`; a program still running by then counts as started. Returns
// as soon as the program has ended or `grace` has passed.
std::expected<void, std::string> start_detached(const std::filesystem::path& program,
                                                const std::vector<std::string>& arguments,
                                                std::chrono::milliseconds grace);

}  // namespace orvo::desktop
