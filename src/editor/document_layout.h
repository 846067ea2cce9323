#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "editor/document.h"
#include "platform/ui/rich_text_layout.h"
#include "platform/ui/text_renderer.h"
#include "platform/ui/theme.h"

namespace mail::editor {

// A block placed in the column: its box in the document's coordinates (the top-left
// corner of the first block's text column is 0, 0) and the number its list gives it.
// A block far from view is not laid out yet: its layout is null and its height a guess.
struct PlacedBlock {
  std::uint64_t revision = 0;
  std::string preedit;
  std::size_t preedit_at = 0;  // in bytes of the block's text
  std::unique_ptr<orvo::ui::RichTextLayout> layout;
  double estimated_height = 0;
  orvo::ui::Rect box;
  std::size_t number = 0;
};

// A stretch of the column from `top` to `bottom`, in the document's coordinates.
struct Band {
  double top = 0;
  double bottom = std::numeric_limits<double>::infinity();
};

// The document's blocks one below the other in a column. Only the blocks in a wanted
// band (and the caret's) are laid out, so a long paste costs what is in view; laying
// out again after an edit reuses every block the edit did not touch, so a keystroke
// costs the layout of one block, whatever the length of the document.
class DocumentLayout {
 public:
  // Brings the layout in line with `document` in a column `width` wide, laying out the
  // blocks that reach into `wanted`; `preedit`, the text an input method is composing,
  // stands at the caret.
  void update(const Document& document, const std::string& preedit, double width,
              const orvo::ui::TextRenderer& renderer, const orvo::ui::Theme& theme, Band wanted = {});

  [[nodiscard]] const std::vector<PlacedBlock>& blocks() const { return blocks_; }
  [[nodiscard]] double height() const { return blocks_.empty() ? 0 : blocks_.back().box.y1; }
  // The index of the first block whose box reaches below `y`.
  [[nodiscard]] std::size_t first_below(double y) const;

  // The caret position nearest to `point`: in the block nearest to it vertically, which
  // must be laid out.
  [[nodiscard]] Position position_at(orvo::ui::Point point) const;
  // The caret's rectangle (of no width) at `position`, after the preedit when there is one.
  [[nodiscard]] orvo::ui::Rect caret_rect(Position position) const;
  // The selection's rectangles in blocks [first, last] only (those laid out), which is
  // all a view draws.
  [[nodiscard]] std::vector<orvo::ui::Rect> selection_rects(const Selection& selection, std::size_t first,
                                                            std::size_t last) const;
  // The start and the end of the visual line that holds `position`.
  [[nodiscard]] Position line_start(Position position) const;
  [[nodiscard]] Position line_end(Position position) const;

 private:
  [[nodiscard]] std::size_t byte_of(Position position) const;
  [[nodiscard]] Position position_of(std::size_t block, std::size_t byte) const;

  std::vector<PlacedBlock> blocks_;
  double width_ = 0;
  double scale_ = 0;
};

}  // namespace mail::editor
