/*
 * Gives the default lay_out: a MeasuredTextLayout built from this renderer, the text and the
 * width.
 */
#include "platform/ui/text_renderer.h"

#include "platform/ui/measured_text_layout.h"

namespace orvo::ui {

std::unique_ptr<RichTextLayout> TextRenderer::lay_out(RichText text, double width) const {
  return std::make_unique<MeasuredTextLayout>(*this, std::move(text), width);
}

}  // namespace orvo::ui
