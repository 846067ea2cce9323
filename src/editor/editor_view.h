#pragma once

#include <string>

#include "editor/document.h"
#include "editor/document_layout.h"
#include "platform/ui/canvas.h"
#include "platform/ui/theme.h"

namespace mail::editor {

// The document drawn in the body rectangle: blocks one below the other in a column
// inset from its edges, list markers and quote bars beside them, the selection and the
// caret; a placeholder while the document is empty and unfocused. The column scrolls
// to keep the caret in view after each edit.
class EditorView {
 public:
  explicit EditorView(const orvo::ui::Theme& theme) : theme_(&theme) {}

  void place(const orvo::ui::Rect& body);
  [[nodiscard]] const orvo::ui::Rect& rect() const { return rect_; }
  [[nodiscard]] double scroll() const { return scroll_; }

  // Lays out what changed in the document since the last update; then, when asked
  // since, scrolls the caret into view.
  void update(const Document& document, const std::string& preedit, const orvo::ui::TextRenderer& renderer);
  void reveal_caret() { reveal_caret_ = true; }
  // Positive `dy` scrolls towards the top.
  void scroll_by(double dy);

  // The caret position nearest to a point in the window, from the last update.
  [[nodiscard]] Position position_at(orvo::ui::Point point) const;
  [[nodiscard]] const DocumentLayout& layout() const { return layout_; }

  void draw(orvo::ui::Canvas& canvas, const Document& document, bool focused, bool composing) const;

 private:
  [[nodiscard]] double column_width() const;
  [[nodiscard]] double visible_height() const;
  [[nodiscard]] orvo::ui::Point origin() const;
  [[nodiscard]] Band wanted_band() const;
  void keep_scroll_in_range();
  void draw_block(orvo::ui::Canvas& canvas, const PlacedBlock& placed, const Block& block) const;
  void draw_caret(orvo::ui::Canvas& canvas, Position caret) const;

  const orvo::ui::Theme* theme_;
  orvo::ui::Rect rect_;
  DocumentLayout layout_;
  double scroll_ = 0;
  bool reveal_caret_ = false;
};

}  // namespace mail::editor
