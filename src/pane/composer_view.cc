/*
 * Connects the composer model to the screen. Each event first re-places the sheet and lays out its
 * inside with the clamped text scale. It then goes to the key handling, the pointer press
 * handling, an active drag or the focused field, and afterwards the layout is rebuilt so the next
 * draw sees what the event changed. Pointer presses become region kinds through the layout and
 * then actions through activate, which perform reuses for actions by id, so both paths act alike.
 * The view keeps the last window size, scale, layout and any drag; the composer owns the text and
 * the sheet frame. Send, Save and Attach are returned for the window to carry out.
 */
#include "pane/composer_view.h"

#include <algorithm>
#include <cmath>

#include "pane/composer_controls.h"
#include "platform/ui/button_face.h"
#include "strings/strings.h"

namespace mail::pane {
namespace {

using compose::Composer;
using compose::ComposerFocus;
using orvo::ui::AccessNode;
using orvo::ui::AccessRole;
using orvo::ui::ButtonFace;
using orvo::ui::EventOutcome;
using orvo::ui::Point;
using orvo::ui::Rect;
using orvo::ui::SemanticKind;
using Kind = ComposerRegionKind;

// edge_reach is not scaled, and least_width and least_height are the least sizes a resize drag can
// reach. input_inset is multiplied by the scale.
constexpr double edge_reach = 8;
constexpr double least_width = 240;
constexpr double least_height = 200;
constexpr double input_inset = 8;

// Only the five text regions have a focus; the link field is handled apart from them.
std::optional<ComposerFocus> field_of(Kind kind) {
  switch (kind) {
    case Kind::ToField: return ComposerFocus::To;
    case Kind::CcField: return ComposerFocus::Cc;
    case Kind::BccField: return ComposerFocus::Bcc;
    case Kind::SubjectField: return ComposerFocus::Subject;
    case Kind::Body: return ComposerFocus::Body;
    default: return std::nullopt;
  }
}

double button_width(std::string_view key, const orvo::ui::TextRenderer& text) {
  return ButtonFace{strings::text(key)}.natural_width(text);
}

// A key is plain only without command modifiers and without Shift, so Shift+Escape or Shift+Enter
// goes on to the focused field.
bool plain_key(const orvo::ui::KeyPress& key, orvo::ui::Key named) {
  return key.key == named && !key.modifiers.any_command() && !key.modifiers.shift;
}

std::string on_off(bool on) { return on ? "on" : "off"; }

}  // namespace

// shape measures this exact text to size the chips.
std::string chip_text(const message::DraftAttachment& attachment) { return "\U0001F4CE " + attachment.filename; }

const orvo::ui::TextStyle& chip_style() {
  static const orvo::ui::TextStyle style{12, orvo::ui::FontWeight::Regular};
  return style;
}

// Every button width comes from its localized label measured with the current renderer, except the
// format switch, whose label is fixed. This runs on every relayout, so the widths follow the scale
// and the strings.
ComposerShape ComposerView::shape(const Composer& composer, const orvo::ui::TextRenderer& text) const {
  ComposerShape shape{.show_cc_bcc = composer.show_cc_bcc(),
                      .rich = !composer.plain_text(),
                      .link_prompt = composer.link_prompt().has_value(),
                      .cc_bcc_width = button_width("mail-compose-cc-bcc", text),
                      .attach_width = button_width("mail-compose-attach", text),
                      .send_width = button_width("mail-compose-send", text),
                      .save_width = button_width("mail-compose-save-draft", text),
                      .discard_width = button_width("mail-compose-discard", text),
                      .format_width = ButtonFace{"\u25CF HTML"}.natural_width(text),
                      .prompt_label_width = text.width(strings::text("mail-compose-prompt-link"), chip_style()),
                      .prompt_add_width = button_width("mail-compose-prompt-add", text),
                      .prompt_cancel_width = button_width("mail-compose-prompt-cancel", text)};
  for (const auto& attachment : composer.attachments())
    shape.chip_widths.push_back(text.width(chip_text(attachment), chip_style()));
  return shape;
}

void ComposerView::place(Composer& composer, orvo::ui::Size window, double scale, const orvo::ui::TextRenderer& text) {
  // Strings are registered before shape measures them. place_sheet leaves an already placed sheet
  // where it is, so only a first call or a cleared `placed` moves it.
  strings::ensure_registered();
  window_ = window;
  scale_ = scale;
  place_sheet(composer.frame, window, scale);
  relayout(composer, text);
}

void ComposerView::relayout(Composer& composer, const orvo::ui::TextRenderer& text) {
  layout_ = layout_composer(composer.frame.rect, scale_, shape(composer, text));
  const double inset = input_inset * scale_;
  // Text inputs are inset horizontally only, while the body is inset on every side. A field with
  // no region, such as hidden Cc or Bcc, is left untouched.
  for (const ComposerControl& control : composer_fields()) {
    const auto rect = layout_.rect_of(control.region);
    if (!rect) continue;
    const Rect inner{rect->x0 + inset, rect->y0, rect->x1 - inset, rect->y1};
    if (control.field == ComposerFocus::Body) {
      composer.body().place(rect->inset(inset));
    } else {
      composer.input(control.field).apply_layout_external(inner);
    }
  }
  if (auto& prompt = composer.link_prompt()) {
    // The dereference relies on shape having just read the same link_prompt, so LinkField is laid
    // out whenever the prompt is open.
    const Rect field = *layout_.rect_of(Kind::LinkField);
    prompt->apply_layout_external({field.x0 + inset, field.y0, field.x1 - inset, field.y1});
  }
}

ComposerCommand ComposerView::handle_event(const orvo::ui::Event& event, const orvo::ui::FrameContext& context,
                                           Composer& composer) {
  // The scale is clamped to 0.5 through 4, and the sheet is re-placed before handling, so a press
  // is tested against a layout for the current window.
  place(composer, context.window, std::clamp(context.text_scale, 0.5, 4.0), context.text);
  ComposerCommand command = ComposerCommand::None;
  if (const auto* key = std::get_if<orvo::ui::KeyPress>(&event)) {
    command = handle_key(*key, event, context, composer);
  } else if (const auto* pointer = std::get_if<orvo::ui::PointerPress>(&event)) {
    command = press(*pointer, event, context, composer);
  } else if (const auto* move = std::get_if<orvo::ui::PointerMove>(&event); move != nullptr && drag_) {
    drag_to(move->position, composer);
  } else {
    if (std::holds_alternative<orvo::ui::PointerRelease>(event)) drag_.reset();
    route_to_focused(event, context, composer);
  }
  // A sheet closed by this event is not laid out again.
  if (composer.is_open()) relayout(composer, context.text);
  return command;
}

// While the link prompt is open it has the keys; otherwise Escape discards.
ComposerCommand ComposerView::handle_key(const orvo::ui::KeyPress& key, const orvo::ui::Event& event,
                                         const orvo::ui::FrameContext& context, Composer& composer) {
  // Keys not taken by the prompt go through route_to_focused, which prefers the prompt when it has
  // focus. Every branch returns None.
  if (composer.link_prompt()) {
    if (plain_key(key, orvo::ui::Key::Escape)) {
      composer.close_link_prompt();
    } else if (plain_key(key, orvo::ui::Key::Enter)) {
      composer.apply_link_prompt();
    } else {
      route_to_focused(event, context, composer);
    }
    return ComposerCommand::None;
  }
  if (plain_key(key, orvo::ui::Key::Escape)) {
    composer.close();
    return ComposerCommand::None;
  }
  // Shift is allowed here and passed on to move_focus, while command modifiers send Tab to the
  // field instead.
  if (key.key == orvo::ui::Key::Tab && !key.modifiers.any_command()) {
    composer.move_focus(key.modifiers.shift);
    return ComposerCommand::None;
  }
  route_to_focused(event, context, composer);
  return ComposerCommand::None;
}

EventOutcome ComposerView::route_to_focused(const orvo::ui::Event& event, const orvo::ui::FrameContext& context,
                                            Composer& composer) const {
  // A focused link prompt takes the event before the composer's own focus; with no focus at all
  // the event is ignored.
  if (auto& prompt = composer.link_prompt(); prompt && prompt->focused()) return prompt->handle_event(event, context);
  switch (composer.focus()) {
    case ComposerFocus::None: return EventOutcome::Ignored;
    case ComposerFocus::Body: return composer.body().handle_event(event, context);
    default: return composer.input(composer.focus()).handle_event(event, context);
  }
}

ComposerCommand ComposerView::press(const orvo::ui::PointerPress& press, const orvo::ui::Event& event,
                                    const orvo::ui::FrameContext& context, Composer& composer) {
  // Edges are tested before regions, and they reach past the sheet, so a press just inside an edge
  // resizes rather than hitting a field.
  if (press.button != orvo::ui::PointerButton::Primary) return ComposerCommand::None;
  if (auto edge = edge_drag(press.position, composer.frame.rect)) {
    drag_ = edge;
    return ComposerCommand::None;
  }
  const auto kind = layout_.region_at(press.position);
  if (!kind) return ComposerCommand::None;
  if (*kind == Kind::TitleBar) {
    // The start point and rectangle are kept so drag_to can measure from them instead of adding up
    // moves.
    drag_ = Drag{.start = press.position, .start_rect = composer.frame.rect, .move = true};
    return ComposerCommand::None;
  }
  const ComposerCommand command = activate(*kind, composer);
  // A press in a field also places its caret.
  if (field_of(*kind) || *kind == Kind::LinkField) route_to_focused(event, context, composer);
  return command;
}

// The right edge reaches from the sheet's top to reach below its bottom; the left edge works only
// below the title band; the bottom edge works across the width plus reach. A corner sets two
// flags, for example (x1 + 5, y1 + 3) sets right and bottom, and the top edge never resizes.
std::optional<ComposerView::Drag> ComposerView::edge_drag(Point point, const Rect& sheet) const {
  const double reach = edge_reach;
  const bool within_height = point.y >= sheet.y0 && point.y <= sheet.y1 + reach;
  const bool within_width = point.x >= sheet.x0 - reach && point.x <= sheet.x1 + reach;
  const bool below_title = point.y >= sheet.y0 + composer_title_height * scale_;
  Drag drag{.start = point, .start_rect = sheet};
  drag.right = within_height && std::abs(point.x - sheet.x1) <= reach;
  drag.left = within_height && below_title && std::abs(point.x - sheet.x0) <= reach;
  drag.bottom = within_width && std::abs(point.y - sheet.y1) <= reach;
  if (!drag.right && !drag.left && !drag.bottom) return std::nullopt;
  return drag;
}

// Offsets are always taken from the drag's start. A resized side stops where the sheet would fall
// below 240 by 200. For example, a 300-wide sheet whose left edge is dragged 100 to the right
// stops at width 240.
void ComposerView::drag_to(Point point, Composer& composer) const {
  const double dx = point.x - drag_->start.x;
  const double dy = point.y - drag_->start.y;
  Rect rect = drag_->start_rect;
  if (drag_->move) {
    composer.frame.rect = rect.translated(dx, dy);
    return;
  }
  if (drag_->right) rect.x1 = std::max(rect.x1 + dx, rect.x0 + least_width);
  if (drag_->left) rect.x0 = std::min(rect.x0 + dx, rect.x1 - least_width);
  if (drag_->bottom) rect.y1 = std::max(rect.y1 + dy, rect.y0 + least_height);
  composer.frame.rect = rect;
}

// Fields are checked first, then formats, then the switch; Discard and Close both just close the
// composer.
ComposerCommand ComposerView::activate(Kind kind, Composer& composer) {
  if (const auto field = field_of(kind)) {
    composer.set_focus(*field);
    return ComposerCommand::None;
  }
  if (const auto format = format_of(kind)) {
    composer.body().apply(*format);
    return ComposerCommand::None;
  }
  switch (kind) {
    case Kind::Send: return ComposerCommand::Send;
    case Kind::SaveDraft: return ComposerCommand::Save;
    case Kind::Attach: return ComposerCommand::Attach;
    case Kind::Discard:
    case Kind::Close: composer.close(); break;
    case Kind::CcBccToggle: composer.toggle_cc_bcc(); break;
    case Kind::DockToggle:
      // Clearing `placed` makes place_sheet put the sheet at its new docked or centred spot at
      // once, with the last window and scale, and any earlier move or resize is dropped.
      composer.frame.docked = !composer.frame.docked;
      composer.frame.placed = false;
      place_sheet(composer.frame, window_, scale_);
      break;
    case Kind::FormatSwitch: composer.switch_format(); break;
    case Kind::InsertLink: composer.open_link_prompt(); break;
    case Kind::LinkField:
      // Clearing the composer's focus leaves the prompt as the only focused target for
      // route_to_focused.
      composer.set_focus(ComposerFocus::None);
      composer.link_prompt()->set_focused(true);
      break;
    case Kind::LinkAdd: composer.apply_link_prompt(); break;
    case Kind::LinkCancel: composer.close_link_prompt(); break;
    default: break;
  }
  return ComposerCommand::None;
}

// Setting Cc or Bcc shows their rows, so that no recipient is sent to unseen.
std::optional<ComposerCommand> ComposerView::perform(const orvo::ui::SemanticAction& action, Composer& composer) {
  // An unknown id or a closed composer gives nullopt. Actions take only Invoke, while fields take
  // Invoke, Focus and SetValue.
  const auto control = composer_control(action.id);
  if (!control || !composer.is_open()) return std::nullopt;
  if (control->field == ComposerFocus::None) {
    if (action.kind != SemanticKind::Invoke) return std::nullopt;
    return activate(control->region, composer);
  }
  const bool hidden = control->field == ComposerFocus::Cc || control->field == ComposerFocus::Bcc;
  if (hidden && !composer.show_cc_bcc()) composer.toggle_cc_bcc();
  switch (action.kind) {
    case SemanticKind::Invoke:
    case SemanticKind::Focus: composer.set_focus(control->field); break;
    case SemanticKind::SetValue: composer.set_text(control->field, action.value); break;
    default: return std::nullopt;
  }
  return ComposerCommand::None;
}

// Fields come in table order and only when laid out, with the body giving the editor's own node.
// All actions are listed as node actions, and as buttons whose bounds come straight from rect_of,
// so a control that is not laid out passes no rectangle. The format switch reports "on" in HTML
// mode, and each formatting tool reports whether its format is active in the body.
AccessNode ComposerView::accessibility(const Composer& composer) const {
  AccessNode node{.role = AccessRole::Dialog,
                  .label = "Compose email",
                  .description = "Email composer",
                  .bounds = composer.frame.rect};
  for (const ComposerControl& control : composer_fields()) {
    const auto rect = layout_.rect_of(control.region);
    if (!rect) continue;
    if (control.field == ComposerFocus::Body) {
      node.children.push_back(composer.body().accessibility());
      continue;
    }
    node.children.push_back({.role = AccessRole::TextField,
                             .label = std::string(control.label),
                             .value = composer.text(control.field),
                             .id = std::string(composer_id_prefix) + std::string(control.id),
                             .bounds = rect});
  }
  for (const ComposerControl& control : composer_actions()) {
    const std::string id = std::string(composer_id_prefix) + std::string(control.id);
    node.actions.push_back({std::string(control.label), id});
    AccessNode button{.role = AccessRole::Button,
                      .label = std::string(control.label),
                      .id = id,
                      .bounds = layout_.rect_of(control.region)};
    if (control.region == Kind::FormatSwitch) button.value = on_off(!composer.plain_text());
    if (const auto format = format_of(control.region)) button.value = on_off(composer.body().is_active(*format));
    node.children.push_back(std::move(button));
  }
  return node;
}

}  // namespace mail::pane
