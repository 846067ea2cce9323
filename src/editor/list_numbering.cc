/*
 * Numbers blocks with a counter that grows on each numbered block and drops to 0 on any other, so
 * Numbered, Numbered, Paragraph, Numbered gives 1, 2, 0, 1.
 */
#include "editor/list_numbering.h"

namespace mail::editor {

std::vector<std::size_t> list_numbers(const std::vector<Block>& blocks) {
  std::vector<std::size_t> numbers;
  numbers.reserve(blocks.size());
  std::size_t counter = 0;
  for (const Block& block : blocks) {
    counter = block.kind == BlockKind::Numbered ? counter + 1 : 0;
    numbers.push_back(counter);
  }
  return numbers;
}

}  // namespace mail::editor
