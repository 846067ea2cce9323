#pragma once

#include <string>
#include <string_view>

namespace orvo::crypto {

// The SHA-256 digest of `bytes`, as its 32 raw bytes.
[[nodiscard]] std::string sha256(std::string_view bytes);

}  // namespace orvo::crypto
