#include "compose/composer_body.h"

#include <utility>

namespace mail::compose {

ComposerBody::ComposerBody(const orvo::ui::Theme& theme)
    : area_(orvo::ui::TextArea::local(theme).with_placeholder("Write your message\u2026")) {}

bool ComposerBody::take_change() {
  if (!area_.changed()) return false;
  area_.clear_changed();
  return true;
}

orvo::ui::AccessNode ComposerBody::accessibility() const {
  orvo::ui::AccessNode node = *area_.accessibility();
  node.label = "Message body";
  node.id = "mail.compose:body";
  return node;
}

}  // namespace mail::compose
