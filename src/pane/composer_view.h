#pragma once

#include <optional>
#include <string>

#include "compose/composer.h"
#include "pane/composer_layout.h"
#include "platform/ui/access_node.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event.h"
#include "platform/ui/theme.h"
#include "platform/ui/widget.h"

namespace mail::pane {

// What the sheet asks of the window: what only the window can do with a message.
enum class ComposerCommand : unsigned char { None, Send, Save, Attach };

// The composer sheet on screen: a card over the window with the composer's fields,
// toolbar, body, attachments, link prompt and buttons. The composer holds the text;
// the sheet places, draws and routes to it. While it is open it takes every event.
class ComposerView {
 public:
  explicit ComposerView(const orvo::ui::Theme& theme) : theme_(theme) {}

  // Places the sheet in the window when it is not placed, lays out its inside and
  // puts the fields where they show.
  void place(compose::Composer& composer, orvo::ui::Size window, double scale, const orvo::ui::TextRenderer& text);
  void draw(orvo::ui::Canvas& canvas, compose::Composer& composer, orvo::ui::Point pointer) const;

  ComposerCommand handle_event(const orvo::ui::Event& event, const orvo::ui::FrameContext& context,
                               compose::Composer& composer);
  // A control's action by its id; none for an id or kind the sheet does not take.
  std::optional<ComposerCommand> perform(const orvo::ui::SemanticAction& action, compose::Composer& composer);
  [[nodiscard]] orvo::ui::AccessNode accessibility(const compose::Composer& composer) const;

  [[nodiscard]] const ComposerLayout& layout() const { return layout_; }

 private:
  // A press on the title bar moves the sheet; one on an edge resizes it.
  struct Drag {
    orvo::ui::Point start;
    orvo::ui::Rect start_rect;
    bool move = false;
    bool left = false;
    bool right = false;
    bool bottom = false;
  };

  [[nodiscard]] ComposerShape shape(const compose::Composer& composer, const orvo::ui::TextRenderer& text) const;
  void relayout(compose::Composer& composer, const orvo::ui::TextRenderer& text);
  ComposerCommand handle_key(const orvo::ui::KeyPress& key, const orvo::ui::Event& event,
                             const orvo::ui::FrameContext& context, compose::Composer& composer);
  ComposerCommand press(const orvo::ui::PointerPress& press, const orvo::ui::Event& event,
                        const orvo::ui::FrameContext& context, compose::Composer& composer);
  [[nodiscard]] std::optional<Drag> edge_drag(orvo::ui::Point point, const orvo::ui::Rect& sheet) const;
  void drag_to(orvo::ui::Point point, compose::Composer& composer) const;
  ComposerCommand activate(ComposerRegionKind kind, compose::Composer& composer);
  // The field or prompt that takes keys and the pointer inside it.
  orvo::ui::EventOutcome route_to_focused(const orvo::ui::Event& event, const orvo::ui::FrameContext& context,
                                          compose::Composer& composer) const;

  void draw_title(orvo::ui::Canvas& canvas, const compose::Composer& composer, orvo::ui::Point pointer) const;
  void draw_fields(orvo::ui::Canvas& canvas, compose::Composer& composer) const;
  void draw_toolbar(orvo::ui::Canvas& canvas, const compose::Composer& composer, orvo::ui::Point pointer) const;
  void draw_attachments(orvo::ui::Canvas& canvas, const compose::Composer& composer) const;
  void draw_prompt(orvo::ui::Canvas& canvas, compose::Composer& composer) const;
  void draw_footer(orvo::ui::Canvas& canvas) const;

  const orvo::ui::Theme& theme_;
  ComposerLayout layout_;
  orvo::ui::Size window_;
  double scale_ = 1;
  std::optional<Drag> drag_;
};

// What an attachment's chip says, and in which type.
std::string chip_text(const message::DraftAttachment& attachment);
const orvo::ui::TextStyle& chip_style();

}  // namespace mail::pane
