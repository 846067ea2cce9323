#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "editor/rich_editor.h"
#include "platform/ui/access_node.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event.h"
#include "platform/ui/text_area.h"
#include "platform/ui/theme.h"
#include "platform/ui/widget.h"

namespace mail::compose {

// The message text of the composer: a plain text area in the plain format, the
// rich-text editor in the rich one. Only the one of the current format holds the text;
// changing the format carries the text across, without its formatting.
class ComposerBody {
 public:
  explicit ComposerBody(const orvo::ui::Theme& theme);

  // The text as it is sent: in the rich format, the document's plain rendering.
  [[nodiscard]] std::string text() const { return rich_ ? editor_.plain_text() : area_.text(); }
  // The rich format's HTML; none in the plain format.
  [[nodiscard]] std::optional<std::string> html() const;
  // Replaces the whole body with plain `text`, in either format.
  void set_text(std::string_view text);
  // Where the user starts writing above what the body was opened with.
  void put_caret_at_start();
  // Changes the format, keeping the text and the focus and dropping formatting.
  void set_rich(bool rich);
  [[nodiscard]] bool rich() const { return rich_; }

  // The toolbar's formatting; the plain format has none, so nothing applies and
  // nothing is active there.
  void apply(editor::Format format);
  [[nodiscard]] bool is_active(editor::Format format) const { return rich_ && editor_.is_active(format); }
  // Inserts a link to `url` at the caret; the plain format has no links.
  void insert_link(std::string_view url);

  // The rich format's editor, for what only it offers; it holds the text only while
  // the format is rich.
  [[nodiscard]] editor::RichEditor& rich_editor() { return editor_; }

  [[nodiscard]] bool focused() const { return rich_ ? editor_.focused() : area_.focused(); }
  void set_focused(bool focused);

  void place(const orvo::ui::Rect& rect);
  [[nodiscard]] const orvo::ui::Rect& rect() const { return area_.rect(); }
  orvo::ui::EventOutcome handle_event(const orvo::ui::Event& event, const orvo::ui::FrameContext& context);
  void draw(orvo::ui::Canvas& canvas);
  [[nodiscard]] orvo::ui::AccessNode accessibility() const;

 private:
  [[nodiscard]] orvo::ui::Widget& active();
  [[nodiscard]] const orvo::ui::Widget& active() const;

  orvo::ui::TextArea area_;
  editor::RichEditor editor_;
  bool rich_ = false;
};

}  // namespace mail::compose
