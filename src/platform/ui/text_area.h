#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/ui/editable_line.h"
#include "platform/ui/theme.h"
#include "platform/ui/widget.h"

namespace orvo::ui {

// An editable text of several lines, wrapped at word boundaries to its width. Its
// owner places it and gives and takes the focus; the area draws its text,
// placeholder, selection and caret inside its rectangle, scrolled so that the caret
// stays in view, and while focused takes keys, committed input-method text and
// pointer presses. Enter starts a new line.
class TextArea : public Widget {
 public:
  // One shown line: a byte range of the text, without the line break that ends it.
  struct VisualLine {
    std::size_t begin = 0;
    std::size_t end = 0;
  };

  static TextArea local(const Theme& theme);
  TextArea with_placeholder(std::string placeholder) &&;

  [[nodiscard]] const std::string& text() const { return editor_.text(); }
  // Replaces the text from the program: the caret goes to its end, and the change
  // is not reported by `changed`.
  void set_text(std::string_view text);
  [[nodiscard]] const EditableLine& editor() const { return editor_; }
  // Puts the caret at byte `offset`, or the character boundary before it.
  void place_caret(std::size_t offset);
  [[nodiscard]] const std::string& placeholder() const { return placeholder_; }

  [[nodiscard]] bool focused() const { return focused_; }
  void set_focused(bool focused);

  // Set by every edit the user makes, until the owner has read the text again.
  [[nodiscard]] bool changed() const { return changed_; }
  void clear_changed() { changed_ = false; }

  void apply_layout_external(const Rect& rect);
  [[nodiscard]] const Rect& rect() const { return rect_; }

  // The text as it is shown in `width`: every paragraph broken after the last blank
  // that fits, or inside a word longer than the width.
  [[nodiscard]] std::vector<VisualLine> wrap(const TextRenderer& text, double width) const;

  void apply_layout(const LayoutTree& tree, NodeId node, Point parent_origin) override;
  void draw(Canvas& canvas) override;
  EventOutcome handle_event(const Event& event, const FrameContext& context) override;
  [[nodiscard]] bool accepts_text_input() const override { return focused_; }
  [[nodiscard]] std::optional<AccessNode> accessibility() const override;
  bool perform_semantic_action(const SemanticAction& action, const FrameContext& context) override;
  [[nodiscard]] bool is_dirty() const override { return dirty_; }
  void clear_dirty() override { dirty_ = false; }
  [[nodiscard]] std::string_view type_name() const override { return "TextArea"; }

 private:
  explicit TextArea(const Theme& theme) : theme_(&theme), editor_(EditableLine::Breaks::Kept) {}

  EventOutcome handle_key(const KeyPress& key, const TextRenderer& text);
  EventOutcome handle_command(const KeyPress& key);
  EventOutcome move_vertically(const TextRenderer& text, int lines, bool extend);
  EventOutcome move_to_line_edge(const TextRenderer& text, bool end, bool extend);
  EventOutcome place_at(const TextRenderer& text, Point point, bool extend);
  EventOutcome updated(bool text_changed);

  [[nodiscard]] double line_height(const TextRenderer& text) const;
  [[nodiscard]] std::size_t line_of(const std::vector<VisualLine>& lines, std::size_t offset) const;
  [[nodiscard]] double x_in_line(const TextRenderer& text, const VisualLine& line, std::size_t offset) const;
  [[nodiscard]] std::size_t offset_in_line(const TextRenderer& text, const VisualLine& line, double x) const;
  void scroll_to_caret(const TextRenderer& text, const std::vector<VisualLine>& lines);
  void draw_line(Canvas& canvas, const VisualLine& line, double top, double height) const;

  const Theme* theme_;
  std::string placeholder_;
  EditableLine editor_;
  Rect rect_;
  double scroll_ = 0;  // how far the text is shifted up to keep the caret in view
  bool focused_ = false;
  bool dragging_ = false;
  bool changed_ = false;
  bool dirty_ = true;
};

}  // namespace orvo::ui
