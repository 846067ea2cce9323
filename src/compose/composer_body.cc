/*
 * Sends each body operation to whichever of the text area and the rich editor matches the current
 * format. Only that one holds the text, and set_rich moves the text between them. Formatting and
 * links are ignored in the plain format.
 */
#include "compose/composer_body.h"

namespace mail::compose {

ComposerBody::ComposerBody(const orvo::ui::Theme& theme)
    : area_(orvo::ui::TextArea::local(theme).with_placeholder("Write your message\u2026")), editor_(theme) {}

std::optional<std::string> ComposerBody::html() const {
  if (!rich_) return std::nullopt;
  return editor_.html();
}

// A text put in from outside is not the user's change.
void ComposerBody::set_text(std::string_view text) {
  if (rich_) {
    editor_.set_text(text);
    editor_.clear_changed();
  } else {
    area_.set_text(text);
  }
}

void ComposerBody::put_caret_at_start() {
  if (rich_) {
    editor_.put_caret_at_start();
  } else {
    area_.place_caret(0);
  }
}

void ComposerBody::set_rich(bool rich) {
  if (rich == rich_) return;
  const bool had_focus = focused();
  // The text is read while rich_ still names the old widget, so in the rich format it is the plain
  // rendering and the formatting is lost.
  const std::string carried = text();
  // The old widget gives up the keyboard before it stops being active, so it is not left focused
  // behind the new one.
  set_focused(false);
  rich_ = rich;
  set_text(carried);
  set_focused(had_focus);
}

void ComposerBody::apply(editor::Format format) {
  if (rich_) editor_.apply(format);
}

void ComposerBody::insert_link(std::string_view url) {
  if (rich_) editor_.insert_link(url);
}

void ComposerBody::set_focused(bool focused) {
  if (rich_) {
    editor_.set_focused(focused);
  } else {
    area_.set_focused(focused);
  }
}

void ComposerBody::place(const orvo::ui::Rect& rect) {
  // Both widgets get the same rect, so either can become active without another layout; rect()
  // reports the area's.
  area_.apply_layout_external(rect);
  editor_.place(rect);
}

orvo::ui::EventOutcome ComposerBody::handle_event(const orvo::ui::Event& event,
                                                  const orvo::ui::FrameContext& context) {
  return active().handle_event(event, context);
}

void ComposerBody::draw(orvo::ui::Canvas& canvas) { active().draw(canvas); }

orvo::ui::AccessNode ComposerBody::accessibility() const {
  // Starts from the active widget's node and overrides the label and id, so both formats report
  // the same identity.
  orvo::ui::AccessNode node = *active().accessibility();
  node.label = "Message body";
  node.id = "mail.compose:body";
  return node;
}

orvo::ui::Widget& ComposerBody::active() {
  if (rich_) return editor_;
  return area_;
}

const orvo::ui::Widget& ComposerBody::active() const {
  if (rich_) return editor_;
  return area_;
}

}  // namespace mail::compose
