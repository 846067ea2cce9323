#pragma once

#include <cstddef>
#include <optional>

namespace mail::setup {

// What the sheet is open for: a new account, or the entry at `edited` in the list.
struct SetupMode {
  std::optional<std::size_t> edited;

  static SetupMode adding() { return {}; }
  static SetupMode editing(std::size_t index) { return {index}; }

  friend bool operator==(const SetupMode&, const SetupMode&) = default;
};

}  // namespace mail::setup
