// How the composer sheet looks: a card with its title band, the labelled fields,
// the toolbar, the body, the attachment chips, the link prompt and the buttons.
#include "pane/composer_view.h"

#include "pane/composer_controls.h"
#include "platform/ui/button_face.h"
#include "strings/strings.h"

namespace mail::pane {
namespace {

using compose::Composer;
using compose::ComposerFocus;
using orvo::ui::ButtonFace;
using orvo::ui::ButtonTone;
using orvo::ui::Canvas;
using orvo::ui::FontWeight;
using orvo::ui::Point;
using orvo::ui::Rect;
using orvo::ui::TextStyle;
using Kind = ComposerRegionKind;

// Sizes in unscaled units. The hover, box and chip radii and the chip inset are multiplied by
// `scale_` where they are used. The card radius and shadow blur go to the canvas as they stand.
constexpr double card_radius = 14;
constexpr double shadow_blur = 28;
constexpr double hover_radius = 7;
constexpr double box_radius = 8;
constexpr double chip_radius = 13;
constexpr double chip_inset = 10;
// Styles for the title, the title-bar glyphs, the field labels and the toolbar glyphs. Chip text
// and the link prompt label use `chip_style()` instead.
const TextStyle title_style{14, FontWeight::Semibold};
const TextStyle glyph_style{13, FontWeight::Regular};
const TextStyle label_style{12.5, FontWeight::Regular};
const TextStyle tool_style{12.5, FontWeight::Semibold};

// Pairs a toolbar region with the glyph drawn centred in it.
struct Tool {
  Kind kind;
  std::string_view label;
};

// The toolbar is painted in this order. A tool whose region the layout has no rect for is skipped
// when drawn.
constexpr Tool tools[] = {{Kind::Bold, "B"},          {Kind::Italic, "I"},     {Kind::Underline, "U"},
                          {Kind::Heading1, "H1"},     {Kind::Heading2, "H2"},  {Kind::BulletList, "\u2022"},
                          {Kind::NumberedList, "1."}, {Kind::Quote, "\u201C"}, {Kind::InsertLink, "\U0001F517"}};

// `text` centred in `rect`.
void centred_text(Canvas& canvas, std::string_view text, const Rect& rect, const TextStyle& style,
                  orvo::ui::Color color) {
  const double width = canvas.text().width(text, style);
  const double height = canvas.text().line_height(style);
  canvas.draw_text(text, {rect.center().x - width / 2, rect.center().y - height / 2}, style, color);
}

// `text` at `x`, centred on the height of `rect`.
void text_in_row(Canvas& canvas, std::string_view text, double x, const Rect& rect, const TextStyle& style,
                 orvo::ui::Color color) {
  // Only the vertical position is centred. The horizontal start is whatever `x` the caller gives.
  canvas.draw_text(text, {x, rect.center().y - canvas.text().line_height(style) / 2}, style, color);
}

}  // namespace

// The sheet's shadow, fill and border are drawn before the clip is set, so the blurred shadow can
// spread past the sheet's edge. The clip is set while `state` is alive, so every part drawn after
// it stays within the sheet. The parts are painted in call order, so the prompt and footer land
// above the fields and chips wherever they overlap.
void ComposerView::draw(Canvas& canvas, Composer& composer, Point pointer) const {
  const Rect& sheet = layout_.sheet;
  canvas.shadow(sheet, card_radius, shadow_blur, theme_.colors.shadow);
  canvas.fill_rounded_rect(sheet, card_radius, theme_.colors.raised);
  canvas.stroke_rounded_rect(sheet, card_radius, theme_.colors.border, 1);
  orvo::ui::CanvasState state(canvas);
  canvas.clip(sheet);
  draw_title(canvas, composer, pointer);
  draw_fields(canvas, composer);
  draw_toolbar(canvas, composer, pointer);
  draw_attachments(canvas, composer);
  draw_prompt(canvas, composer);
  draw_footer(canvas);
}

void ComposerView::draw_title(Canvas& canvas, const Composer& composer, Point pointer) const {
  // The title bar, dock toggle and close regions are dereferenced without a check, so the layout
  // must hold them whenever the composer is drawn.
  const Rect band = *layout_.rect_of(Kind::TitleBar);
  // A hairline along the band's bottom edge.
  canvas.hairline({band.x0, band.y1}, {band.x1, band.y1}, theme_.colors.border);
  const Rect& title = layout_.title;
  // The title is elided to the width of the title rect, so a long subject never runs under the
  // buttons.
  text_in_row(canvas, canvas.text().elide(composer.title(), title_style, title.width()), title.x0, title, title_style,
              theme_.colors.text);
  // The dock toggle's glyph depends on whether the frame is docked. Each button gets a hover fill
  // only while the pointer is inside its rect.
  for (const auto& [kind, glyph] :
       {std::pair{Kind::DockToggle, composer.frame.docked ? "\u2750" : "\u2197"}, std::pair{Kind::Close, "\u2715"}}) {
    const Rect rect = *layout_.rect_of(kind);
    if (rect.contains(pointer)) canvas.fill_rounded_rect(rect, hover_radius * scale_, theme_.colors.hover);
    centred_text(canvas, glyph, rect, glyph_style, theme_.colors.text_muted);
  }
}

void ComposerView::draw_fields(Canvas& canvas, Composer& composer) const {
  for (const ComposerControl& control : composer_fields()) {
    // A field control the layout gave no rect is skipped entirely, with neither box nor label.
    const auto rect = layout_.rect_of(control.region);
    if (!rect) continue;
    const bool focused = composer.focus() == control.field;
    // Only the focused field's box is stroked in the accent colour; the others use the border
    // colour.
    canvas.stroke_rounded_rect(*rect, box_radius * scale_, focused ? theme_.colors.accent : theme_.colors.border, 1);
    // The body draws its own content and has no label, so it leaves the loop before the label and
    // input steps.
    if (control.field == ComposerFocus::Body) {
      composer.body().draw(canvas);
      continue;
    }
    // Labels share one left edge, `layout_.label_x`, and are centred on their field's height; the
    // field's input then draws itself.
    text_in_row(canvas, strings::text(field_label_key(control.field)), layout_.label_x, *rect, label_style,
                theme_.colors.text_muted);
    composer.input(control.field).draw(canvas);
  }
  // The Cc/Bcc toggle is painted on every draw, and its rect is dereferenced without a check.
  ButtonFace{strings::text("mail-compose-cc-bcc")}.paint(canvas, *layout_.rect_of(Kind::CcBccToggle), theme_);
}

void ComposerView::draw_toolbar(Canvas& canvas, const Composer& composer, Point pointer) const {
  for (const Tool& tool : tools) {
    const auto rect = layout_.rect_of(tool.kind);
    if (!rect) continue;
    // An active format takes precedence over hover: a tool whose format is on keeps the soft
    // accent fill even under the pointer. Tools with no format can only show the hover fill.
    const auto format = format_of(tool.kind);
    if (format && composer.body().is_active(*format)) {
      canvas.fill_rounded_rect(*rect, hover_radius * scale_, theme_.colors.accent_soft);
    } else if (rect->contains(pointer)) {
      canvas.fill_rounded_rect(*rect, hover_radius * scale_, theme_.colors.hover);
    }
    centred_text(canvas, tool.label, *rect, tool_style, theme_.colors.text);
  }
  // The switch label follows `plain_text()`, so it names the mode the body is in now.
  const std::string format = composer.plain_text() ? "\u25CB Text" : "\u25CF HTML";
  ButtonFace{format}.paint(canvas, *layout_.rect_of(Kind::FormatSwitch), theme_);
}

void ComposerView::draw_attachments(Canvas& canvas, const Composer& composer) const {
  // Chips are matched to attachments by index, so `composer.attachments()` must have at least as
  // many entries as `layout_.chips`.
  for (std::size_t i = 0; i < layout_.chips.size(); ++i) {
    const Rect& chip = layout_.chips[i];
    canvas.fill_rounded_rect(chip, chip_radius * scale_, theme_.colors.accent_soft);
    // The inset is kept on both sides. For a chip 120 wide at scale 1.5, the inset is 15 and the
    // text gets 90.
    const double inset = chip_inset * scale_;
    const std::string text =
        canvas.text().elide(chip_text(composer.attachments()[i]), chip_style(), chip.width() - 2 * inset);
    text_in_row(canvas, text, chip.x0 + inset, chip, chip_style(), theme_.colors.text);
  }
}

void ComposerView::draw_prompt(Canvas& canvas, Composer& composer) const {
  auto& prompt = composer.link_prompt();
  // Nothing is drawn unless there is both an open prompt and a laid-out prompt label.
  if (!prompt || !layout_.prompt_label) return;
  const Rect field = *layout_.rect_of(Kind::LinkField);
  text_in_row(canvas, strings::text("mail-compose-prompt-link"), layout_.prompt_label->x, field, chip_style(),
              theme_.colors.text_muted);
  // The link field is always stroked in the accent colour, unlike the other fields, whose stroke
  // depends on focus.
  canvas.stroke_rounded_rect(field, box_radius * scale_, theme_.colors.accent, 1);
  prompt->draw(canvas);
  // Add is painted in the primary tone and Cancel in the default tone.
  ButtonFace{strings::text("mail-compose-prompt-add"), std::nullopt, ButtonTone::Primary}.paint(
      canvas, *layout_.rect_of(Kind::LinkAdd), theme_);
  ButtonFace{strings::text("mail-compose-prompt-cancel")}.paint(canvas, *layout_.rect_of(Kind::LinkCancel), theme_);
}

void ComposerView::draw_footer(Canvas& canvas) const {
  // Send is the one primary button in the footer. All four footer rects are dereferenced without a
  // check.
  const Rect send = *layout_.rect_of(Kind::Send);
  ButtonFace{strings::text("mail-compose-send"), std::nullopt, ButtonTone::Primary}.paint(canvas, send, theme_);
  ButtonFace{strings::text("mail-compose-save-draft")}.paint(canvas, *layout_.rect_of(Kind::SaveDraft), theme_);
  ButtonFace{strings::text("mail-compose-discard")}.paint(canvas, *layout_.rect_of(Kind::Discard), theme_);
  ButtonFace{strings::text("mail-compose-attach")}.paint(canvas, *layout_.rect_of(Kind::Attach), theme_);
}

}  // namespace mail::pane
