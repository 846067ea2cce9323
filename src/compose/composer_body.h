#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/access_node.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event.h"
#include "platform/ui/text_area.h"
#include "platform/ui/theme.h"
#include "platform/ui/widget.h"

namespace mail::compose {

// The message text of the composer, whatever edits it. Today that is a plain text
// area in both formats; the rich-text editor takes the rich format's place behind
// these same operations, so the composer and its sheet need not change for it.
class ComposerBody {
 public:
  explicit ComposerBody(const orvo::ui::Theme& theme);

  // The text as it is sent: in the rich format, the document's plain rendering.
  [[nodiscard]] std::string text() const { return area_.text(); }
  // The rich format's HTML; none in the plain format, and none until a rich editor
  // writes it.
  [[nodiscard]] std::optional<std::string> html() const { return std::nullopt; }
  // Replaces the whole body with plain `text`, in either format.
  void set_text(std::string_view text) { area_.set_text(text); }
  // Where the user starts writing above what the body was opened with.
  void put_caret_at_start() { area_.place_caret(0); }
  // Changes the format, keeping the text and dropping formatting.
  void set_rich(bool rich) { rich_ = rich; }
  [[nodiscard]] bool rich() const { return rich_; }
  // Inserts a link to `url` at the caret; the plain format has no links.
  void insert_link(std::string_view url) { (void)url; }

  [[nodiscard]] bool focused() const { return area_.focused(); }
  void set_focused(bool focused) { area_.set_focused(focused); }
  // True once after the user changed the text.
  bool take_change();

  void place(const orvo::ui::Rect& rect) { area_.apply_layout_external(rect); }
  [[nodiscard]] const orvo::ui::Rect& rect() const { return area_.rect(); }
  orvo::ui::EventOutcome handle_event(const orvo::ui::Event& event, const orvo::ui::FrameContext& context) {
    return area_.handle_event(event, context);
  }
  void draw(orvo::ui::Canvas& canvas) { area_.draw(canvas); }
  [[nodiscard]] orvo::ui::AccessNode accessibility() const;

 private:
  orvo::ui::TextArea area_;
  bool rich_ = false;
};

}  // namespace mail::compose
