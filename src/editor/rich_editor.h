#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "editor/document.h"
#include "editor/editor_view.h"
#include "platform/ui/widget.h"

namespace mail::editor {

// The formatting a composer's toolbar offers.
enum class Format : std::uint8_t {
  Bold = 0,
  Italic = 1,
  Underline = 2,
  Heading1 = 3,
  Heading2 = 4,
  BulletedList = 5,
  NumberedList = 6,
  Quote = 7,
};

// The rich-text body of a message, as its owner (the composer) sees it: the document,
// its editing by keys, input methods and the pointer, the toolbar's formatting, and the
// view that draws it in the body rectangle. Its owner places it, gives and takes the
// focus and reads the plain-text and HTML bodies from it.
class RichEditor : public orvo::ui::Widget {
 public:
  explicit RichEditor(const orvo::ui::Theme& theme, Document document = Document())
      : document_(std::move(document)), view_(theme) {}

  // Replaces the document by plain text, one block per line; lines that start with
  // "> " become quotes. Forgets the undo history.
  void set_text(std::string_view text);
  [[nodiscard]] std::string plain_text() const;
  [[nodiscard]] std::string html() const;
  [[nodiscard]] const Document& document() const { return document_; }

  // Set by every change to the document, until the owner clears it.
  [[nodiscard]] bool changed() const { return document_.changed(); }
  void clear_changed() { document_.clear_changed(); }

  [[nodiscard]] bool focused() const { return focused_; }
  // Losing the focus abandons an unfinished composition.
  void set_focused(bool focused);

  // Bold, italic and underline toggle over the selection (or for the next typed
  // characters); the block types are set on the blocks the selection touches, or
  // cleared when all of them have it already.
  void apply(Format format);
  // Whether `format` is in effect at the caret, for a toolbar to show.
  [[nodiscard]] bool is_active(Format format) const;
  // Inserts text over the selection as a paste does: lines become blocks, and the
  // whole of it is one step to undo.
  void paste(std::string_view text);
  // Inserts `target` as a link to itself at the caret, over the selection.
  void insert_link(std::string_view target);
  void select_all();
  // Puts the caret at the start of the document, where a reply is written above its quote.
  void put_caret_at_start();
  bool undo();
  bool redo();

  void place(const orvo::ui::Rect& body);
  [[nodiscard]] const orvo::ui::Rect& rect() const { return view_.rect(); }
  [[nodiscard]] const std::string& preedit() const { return preedit_; }

  // Keys and compositions while focused; a press in the body focuses it and places the
  // caret (Shift extends the selection), a drag selects, the wheel scrolls.
  orvo::ui::EventOutcome handle_event(const orvo::ui::Event& event, const orvo::ui::FrameContext& context) override;
  void apply_layout(const orvo::ui::LayoutTree& tree, orvo::ui::NodeId node, orvo::ui::Point parent_origin) override;
  void draw(orvo::ui::Canvas& canvas) override;
  [[nodiscard]] bool accepts_text_input() const override { return focused_; }
  [[nodiscard]] std::optional<orvo::ui::AccessNode> accessibility() const override;
  bool perform_semantic_action(const orvo::ui::SemanticAction& action, const orvo::ui::FrameContext& context) override;
  [[nodiscard]] bool is_dirty() const override { return dirty_; }
  void clear_dirty() override { dirty_ = false; }
  [[nodiscard]] std::string_view type_name() const override { return "RichEditor"; }

 private:
  orvo::ui::EventOutcome handle_key(const orvo::ui::KeyPress& key, const orvo::ui::TextRenderer& renderer);
  orvo::ui::EventOutcome handle_composition(const orvo::ui::Composition& composition);
  orvo::ui::EventOutcome handle_press(const orvo::ui::PointerPress& press, const orvo::ui::TextRenderer& renderer);
  orvo::ui::EventOutcome handle_drag(const orvo::ui::PointerMove& move, const orvo::ui::TextRenderer& renderer);
  orvo::ui::EventOutcome handle_wheel(const orvo::ui::Wheel& wheel, const orvo::ui::TextRenderer& renderer);
  // Home and End go to the edges of the visual line, which only the layout knows.
  bool move_in_line(const orvo::ui::KeyPress& key, const orvo::ui::TextRenderer& renderer);
  // Marks the editor for drawing, with the caret brought into view.
  orvo::ui::EventOutcome edited();

  Document document_;
  EditorView view_;
  std::string preedit_;
  bool focused_ = false;
  bool dragging_ = false;
  bool dirty_ = true;
};

}  // namespace mail::editor
