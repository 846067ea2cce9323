#pragma once

#include <cstddef>
#include <vector>

#include "editor/block.h"

namespace mail::editor {

// The number of each block in its numbered list, from 1; 0 for a block that is not numbered.
std::vector<std::size_t> list_numbers(const std::vector<Block>& blocks);

}  // namespace mail::editor
