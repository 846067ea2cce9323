/*
 * Draws the mail-account setup sheet and turns input on it into `SetupSheet` operations. The sheet
 * holds all state, and the text inputs mirror it. Each event first calls `place`, which builds the
 * layout from the sheet's shape, sets the scroll extents, scrolls a newly focused field into view,
 * lays out again and syncs the inputs. The event is then dispatched and, if the sheet is still
 * open, placed once more. Typed text flows back through `SetupSheet::set_text`. `draw` and
 * `accessibility` read `layout_` as the last `place` left it, so `place` must run first.
 */
#include "pane/setup_sheet_view.h"

#include <algorithm>

#include "pane/pane_paint.h"
#include "platform/ui/button_face.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "platform/variant/overloaded.h"
#include "setup/sign_in_provider.h"
#include "strings/strings.h"

namespace mail::pane {
namespace {

using orvo::ui::AccessNode;
using orvo::ui::AccessRole;
using orvo::ui::ButtonFace;
using orvo::ui::ButtonTone;
using orvo::ui::FontWeight;
using orvo::ui::InputKind;
using orvo::ui::Point;
using orvo::ui::Rect;
using orvo::ui::TextStyle;
using setup::SetupButton;
using setup::SetupField;

// Look of one input: the string key for its label, the placeholder shown while empty, and the
// input kind passed to the text input.
struct FieldLook {
  std::string_view label_key;  // the port fields share one label
  std::string_view placeholder;
  InputKind kind;
};

// Entries must follow `setup::index_of` order, because `make_inputs` and `draw_fields` both index
// this array by it; both port entries have an empty placeholder.
constexpr std::array<FieldLook, setup::field_count> field_looks{{
    {"mail-setup-label-display-name", "Your name", InputKind::PersonalName},
    {"mail-setup-label-email", "you@example.com", InputKind::Email},
    {"mail-setup-label-username", "Usually your email", InputKind::UserName},
    {"mail-setup-label-password", "Account password", InputKind::Password},
    {"mail-setup-label-imap-host", "imap.example.com", InputKind::HostName},
    {"mail-setup-label-port", "", InputKind::Number},
    {"mail-setup-label-smtp-host", "smtp.example.com", InputKind::HostName},
    {"mail-setup-label-port", "", InputKind::Number},
}};

const TextStyle heading_style{20, FontWeight::Semibold};
const TextStyle subtitle_style{13, FontWeight::Regular};
const TextStyle label_style{12, FontWeight::Medium};
const TextStyle note_style{12, FontWeight::Regular};
const TextStyle error_style{13, FontWeight::Medium};
constexpr double wheel_line = 40;
// Floor on the scale before dividing by it, so a zero or negative scale gives a pixel step of 100
// rather than infinity.
constexpr double smallest_scale = 0.01;
// Horizontal padding, multiplied by the scale, between a field's drawn box and the text input
// placed inside it.
constexpr double input_inset = 10;
constexpr double box_radius = 8;
// Amount passed to `lifted` to get the field box fill from the raised colour.
constexpr double field_lift = 0.25;

orvo::ui::TextInput make_input(const orvo::ui::Theme& theme, const FieldLook& look) {
  return orvo::ui::TextInput::local(theme).with_kind(look.kind).with_placeholder(std::string(look.placeholder));
}

// Input i takes look i, so `inputs_` and `field_looks` share the same index for each field.
std::array<orvo::ui::TextInput, setup::field_count> make_inputs(const orvo::ui::Theme& theme) {
  return {make_input(theme, field_looks[0]), make_input(theme, field_looks[1]), make_input(theme, field_looks[2]),
          make_input(theme, field_looks[3]), make_input(theme, field_looks[4]), make_input(theme, field_looks[5]),
          make_input(theme, field_looks[6]), make_input(theme, field_looks[7])};
}

// True only when the form's auth is OAuth; it picks the toggle's selection, allows the sign-in
// action and adds its accessibility node.
bool oauth(const setup::SetupSheet& sheet) { return sheet.form().auth == engine::AuthKind::OAuth; }

std::string heading_of(const setup::SetupSheet& sheet) {
  return strings::text(sheet.mode().edited ? "mail-setup-heading-edit" : "mail-setup-heading-add");
}

std::string subtitle_of(const setup::SetupSheet& sheet) {
  // When editing, the subtitle is the edited account's name; when adding, it is fixed text.
  return sheet.mode().edited ? sheet.edited_name() : strings::text("mail-setup-subtitle-add");
}

std::string oauth_note(const setup::SetupSheet& sheet) {
  const auto provider = sheet.form().oauth_provider;
  // The "unavailable" note shows both when no provider is known and when `sign_in_available`
  // refuses the known one.
  const bool available = provider && setup::sign_in_available(*provider);
  return strings::text(available ? "mail-setup-oauth-note-available" : "mail-setup-oauth-note-unavailable");
}

// The id comes from `control_id`, so `perform` can map an assistive action back through
// `control_from_id`. The value is empty for plain buttons.
AccessNode button_node(SetupButton button, const Rect& bounds, std::string value = {}) {
  return {.role = AccessRole::Button,
          .label = std::string(setup::accessible_name(button)),
          .value = std::move(value),
          .id = setup::control_id(button),
          .bounds = bounds};
}

}  // namespace

orvo::ui::WheelSteps setup_sheet_wheel_steps(double scale) {
  // Pixel deltas are divided by the scale, so at scale 2 a 10-pixel wheel delta scrolls 5 units.
  return {.line = wheel_line, .pixel = 1 / std::max(scale, smallest_scale)};
}

SetupSheetView::SetupSheetView(const orvo::ui::Theme& theme) : theme_(theme), inputs_(make_inputs(theme)) {}

// Verifying is checked before discovering, so it wins if both are true.
std::string SetupSheetView::primary_label(const setup::SetupSheet& sheet) const {
  if (sheet.verifying()) return strings::text("mail-setup-verifying");
  if (sheet.discovering()) return strings::text("mail-setup-finding-provider");
  return strings::text("mail-setup-save");
}

std::string SetupSheetView::sign_in_label(const setup::SetupSheet& sheet) const {
  const auto provider = sheet.form().oauth_provider;
  // Without an identified provider, the button names a generic fallback.
  const std::string name = provider ? std::string(setup::provider_name(*provider))
                                    : strings::text("mail-setup-oauth-provider-fallback");
  return strings::format("mail-setup-oauth-sign-in", {{"provider", name}});
}

// The primary button is as wide as its widest text, so that it stays put while the
// sheet works.
SetupSheetShape SetupSheetView::shape(const setup::SetupSheet& sheet, const orvo::ui::TextRenderer& text) const {
  double primary = 0;
  // These keys must cover every label `primary_label` can return, or the button would be narrower
  // than one of them.
  for (const char* key : {"mail-setup-save", "mail-setup-verifying", "mail-setup-finding-provider"}) {
    primary = std::max(primary, ButtonFace{strings::text(key)}.natural_width(text));
  }
  // These flags and widths are all the layout learns about the sheet, so any change that alters
  // them needs a new layout.
  return {.editing = sheet.mode().edited.has_value(),
          .oauth = oauth(sheet),
          .error_shown = sheet.error().has_value(),
          .primary_width = primary,
          .oauth_width = ButtonFace{sign_in_label(sheet)}.natural_width(text),
          .cancel_width = ButtonFace{strings::text("mail-setup-cancel")}.natural_width(text),
          .remove_width = ButtonFace{strings::text("mail-setup-remove")}.natural_width(text)};
}

void SetupSheetView::place(const setup::SetupSheet& sheet, orvo::ui::Size window, double scale,
                           const orvo::ui::TextRenderer& text) {
  window_ = window;
  scale_ = scale;
  const SetupSheetShape sheet_shape = shape(sheet, text);
  // First pass, at the old offset, gives the content height that the scroll extents need.
  layout_ = layout_setup_sheet(window, scale, sheet_shape, scroll_.offset());
  // New extents may clamp the offset, for example after the error line disappears and the content
  // gets shorter.
  scroll_.set_extents(layout_.content_height, layout_.modal.content.height());
  // Revealing reads the first-pass field rects and may move the offset again.
  reveal_focus(sheet);
  // Second pass, so every rect matches the final offset before the inputs are moved onto them.
  layout_ = layout_setup_sheet(window, scale, sheet_shape, scroll_.offset());
  follow(sheet);
}

// Only a change of focus scrolls, so that the wheel can still take a focused field
// out of view.
void SetupSheetView::reveal_focus(const setup::SetupSheet& sheet) {
  if (sheet.focus() == revealed_) return;
  revealed_ = sheet.focus();
  // Losing focus clears `revealed_`, so focusing the same field again later scrolls it back into
  // view.
  if (!revealed_) return;
  const auto& placed = layout_.fields[setup::index_of(*revealed_)];
  // A field with no placed rect is still recorded as revealed, without scrolling.
  if (!placed) return;
  // Converts screen y into content coordinates: content at y0 100 scrolled by 30 gives a content
  // top of 70, so a label at 250 lies at 180.
  const double content_top = layout_.modal.content.y0 - scroll_.offset();
  scroll_.keep_in_view(placed->label.y - content_top, placed->box.y1 - content_top);
}

void SetupSheetView::follow(const setup::SetupSheet& sheet) {
  for (const SetupField field : setup::all_fields) {
    orvo::ui::TextInput& field_input = input(field);
    // Text is replaced only when it differs, so an input that already matches the sheet is left
    // untouched.
    if (field_input.text() != sheet.form()[field]) field_input.set_text(sheet.form()[field]);
    field_input.set_focused(sheet.focus() == field);
    if (const auto& placed = layout_.fields[setup::index_of(field)]) {
      const Rect& box = placed->box;
      // At scale 2, a box spanning x 0 to 300 gives the input x 20 to 280; the full box height is
      // kept.
      field_input.apply_layout_external({box.x0 + input_inset * scale_, box.y0, box.x1 - input_inset * scale_, box.y1});
    }
  }
}

void SetupSheetView::handle_event(const orvo::ui::Event& event, const orvo::ui::FrameContext& context,
                                  setup::SetupSheet& sheet, setup::SetupHost& host) {
  // Text scale is held to 0.5 through 4 before anything is laid out with it.
  const double scale = std::clamp(context.text_scale, 0.5, 4.0);
  // Places first, so hit tests and the focused input use a layout that matches the sheet as it is
  // now.
  place(sheet, context.window, scale, context.text);
  std::visit(orvo::Overloaded{
                 [&](const orvo::ui::KeyPress& key) {
                   if (key.key == orvo::ui::Key::Escape) {
                     sheet.close();
                   } else if (key.key == orvo::ui::Key::Tab) {
                     sheet.move_focus(key.modifiers.shift);
                   } else if (key.key == orvo::ui::Key::Enter) {
                     sheet.press_enter(host);
                   } else {
                     // Any other key goes to the focused field as typing.
                     type(event, context, sheet);
                   }
                 },
                 [&](const orvo::ui::PointerPress& pointer) { press(pointer, context, sheet, host); },
                 [&](const orvo::ui::Wheel& wheel) {
                   // Shows the overlay scrollbar only when the wheel actually moved the offset.
                   if (scroll_.wheel(wheel, setup_sheet_wheel_steps(scale_))) scrollbar_.reveal(context.now);
                 },
                 [&](const auto&) { type(event, context, sheet); },
             },
             event);
  // A closed sheet is not placed again, so its layout stays as it was.
  if (sheet.is_open()) place(sheet, context.window, scale, context.text);
}

// Keys, compositions and drags go to the focused field; what it then holds is the
// field's new text.
void SetupSheetView::type(const orvo::ui::Event& event, const orvo::ui::FrameContext& context,
                          setup::SetupSheet& sheet) {
  const auto focused = sheet.focus();
  if (!focused) return;
  orvo::ui::TextInput& field_input = input(*focused);
  field_input.handle_event(event, context);
  // Clearing the flag keeps a later event from copying the same text into the sheet again.
  if (!field_input.changed()) return;
  field_input.clear_changed();
  sheet.set_text(*focused, field_input.text());
}

void SetupSheetView::press(const orvo::ui::PointerPress& pointer, const orvo::ui::FrameContext& context,
                           setup::SetupSheet& sheet, setup::SetupHost& host) {
  // Only the primary button acts; other presses are ignored entirely.
  if (pointer.button != orvo::ui::PointerButton::Primary) return;
  if (layout_.modal.dismisses(pointer.position)) {
    sheet.close();
    return;
  }
  const auto control = layout_.control_at(pointer.position);
  if (!control) return;
  // A field press focuses the field and syncs the inputs before passing the press on, so the input
  // receiving it is already focused and holds the sheet's text.
  if (const auto* field = std::get_if<SetupField>(&*control)) {
    sheet.set_focus(*field);
    follow(sheet);
    input(*field).handle_event(pointer, context);
    return;
  }
  // Any control that is not a field is a button.
  activate(std::get<SetupButton>(*control), sheet, host);
}

// Returns whether the button acted: sign-in is refused unless OAuth is chosen, and Remove is
// refused unless an account is being edited.
bool SetupSheetView::activate(SetupButton button, setup::SetupSheet& sheet, setup::SetupHost& host) {
  switch (button) {
    case SetupButton::AuthPassword: sheet.choose_auth(engine::AuthKind::Password); return true;
    case SetupButton::AuthOAuth: sheet.choose_auth(engine::AuthKind::OAuth); return true;
    case SetupButton::OAuthSignIn:
      if (!oauth(sheet)) return false;
      sheet.sign_in(host);
      return true;
    case SetupButton::ImapTls: sheet.toggle_imap_tls(); return true;
    case SetupButton::SmtpTls: sheet.toggle_smtp_tls(); return true;
    case SetupButton::Save: sheet.save(host); return true;
    case SetupButton::Cancel: sheet.close(); return true;
    case SetupButton::Remove:
      if (!sheet.mode().edited) return false;
      sheet.remove(host);
      return true;
  }
  return false;
}

bool SetupSheetView::perform(const orvo::ui::SemanticAction& action, setup::SetupSheet& sheet,
                             setup::SetupHost& host) {
  const auto control = setup::control_from_id(action.id);
  if (!control) return false;
  using orvo::ui::SemanticKind;
  if (const auto* field = std::get_if<SetupField>(&*control)) {
    // A field hidden under the current auth kind refuses every action.
    if (!setup::shown_for(*field, sheet.form().auth)) return false;
    // `SetValue` returns whatever `set_text` reports.
    if (action.kind == SemanticKind::SetValue) return sheet.set_text(*field, action.value);
    // Both `Focus` and `Invoke` only move the focus to the field.
    if (action.kind != SemanticKind::Focus && action.kind != SemanticKind::Invoke) return false;
    sheet.set_focus(*field);
    return true;
  }
  // Buttons accept only `Invoke`.
  if (action.kind != SemanticKind::Invoke) return false;
  return activate(std::get<SetupButton>(*control), sheet, host);
}

void SetupSheetView::draw(orvo::ui::Canvas& canvas, const setup::SetupSheet& sheet, Point pointer,
                          orvo::ui::Instant now) {
  // Backdrop and card are painted first, then the clipped content; the scrollbar is painted after
  // the block, over the card's inset edge.
  layout_.modal.paint_backdrop(canvas, theme_);
  layout_.modal.paint_card(canvas, theme_);
  {
    // The clip to the content rect applies only inside this block.
    orvo::ui::CanvasState clipped(canvas);
    canvas.clip(layout_.modal.content);
    draw_header(canvas, sheet);
    draw_fields(canvas, sheet);
    draw_choices(canvas, sheet, pointer);
    draw_footer(canvas, sheet, pointer);
  }
  scrollbar_.paint(canvas, layout_.modal.card.inset(4), scroll_, theme_, now);
}

void SetupSheetView::draw_header(orvo::ui::Canvas& canvas, const setup::SetupSheet& sheet) const {
  const double width = layout_.modal.content.width();
  canvas.draw_text(heading_of(sheet), layout_.heading, heading_style, theme_.colors.text, width);
  canvas.draw_text(subtitle_of(sheet), layout_.subtitle, subtitle_style, theme_.colors.text_muted, width);
}

// A field the rules find fault with is drawn, label and frame, in the error colour.
void SetupSheetView::draw_fields(orvo::ui::Canvas& canvas, const setup::SetupSheet& sheet) {
  const std::vector<SetupField> faulty = sheet.fields_in_error();
  for (const SetupField field : setup::all_fields) {
    const auto& placed = layout_.fields[setup::index_of(field)];
    // Fields with no placed rect, such as those hidden under the current auth kind, are skipped.
    if (!placed) continue;
    const bool wrong = std::ranges::find(faulty, field) != faulty.end();
    const bool focused = sheet.focus() == field;
    canvas.draw_text(strings::text(field_looks[setup::index_of(field)].label_key), placed->label, label_style,
                     wrong ? theme_.colors.danger : theme_.colors.text_muted, placed->box.width());
    canvas.fill_rounded_rect(placed->box, box_radius * scale_, lifted(theme_.colors.raised, field_lift));
    // Error colour beats focus colour, and either one draws a 1.5-wide frame instead of 1.
    const orvo::ui::Color frame = wrong ? theme_.colors.danger : focused ? theme_.colors.accent : theme_.colors.border;
    canvas.stroke_rounded_rect(placed->box, box_radius * scale_, frame, focused || wrong ? 1.5 : 1);
    input(field).draw(canvas);
    // Marks the input clean once it is drawn.
    input(field).clear_dirty();
  }
}

void SetupSheetView::draw_choices(orvo::ui::Canvas& canvas, const setup::SetupSheet& sheet, Point pointer) const {
  const orvo::ui::Colors& colors = theme_.colors;
  canvas.draw_text(strings::text("mail-setup-label-sign-in"), layout_.sign_in_label, label_style, colors.text_muted);
  orvo::ui::ToggleGroup{.labels = {strings::text("mail-setup-auth-password"), strings::text("mail-setup-auth-oauth")},
                        .selected = oauth(sheet) ? 1u : 0u,
                        .rect = layout_.auth_choice}
      .paint(canvas, theme_, pointer);
  // The sign-in button and its note are drawn only when the layout placed the button; the note may
  // then run to the content's right edge.
  if (layout_.oauth_button) {
    ButtonFace{sign_in_label(sheet)}.paint(canvas, *layout_.oauth_button, theme_,
                                           {.hovered = layout_.oauth_button->contains(pointer)});
    canvas.draw_text(oauth_note(sheet), *layout_.oauth_note, note_style, colors.text_muted,
                     layout_.modal.content.x1 - layout_.oauth_note->x);
  }
  const std::string tls = strings::text("mail-setup-tls");
  // Both TLS rows draw the same label text, each beside its own toggle.
  for (const auto& [placed, on] : {std::pair{layout_.imap_tls, sheet.form().imap_tls},
                                   std::pair{layout_.smtp_tls, sheet.form().smtp_tls}}) {
    canvas.draw_text(tls, placed.label, label_style, colors.text_muted);
    orvo::ui::Toggle{.rect = placed.toggle, .on = on}.paint(canvas, theme_, pointer);
  }
}

void SetupSheetView::draw_footer(orvo::ui::Canvas& canvas, const setup::SetupSheet& sheet, Point pointer) const {
  const double width = layout_.modal.content.width();
  canvas.draw_text(strings::text("mail-setup-hint-verified"), layout_.hint, note_style, theme_.colors.text_muted, width);
  // Relies on `sheet.error()` being set whenever the layout reserved an error rect.
  if (layout_.error) canvas.draw_text(*sheet.error(), *layout_.error, error_style, theme_.colors.danger, width);
  const auto paint = [&](const ButtonFace& face, const Rect& rect) {
    face.paint(canvas, rect, theme_, {.hovered = rect.contains(pointer)});
  };
  // Remove is drawn only when the layout placed it; Cancel and the primary button are always
  // drawn.
  if (layout_.remove) paint({strings::text("mail-setup-remove"), std::nullopt, ButtonTone::Danger}, *layout_.remove);
  paint({strings::text("mail-setup-cancel")}, layout_.cancel);
  paint({primary_label(sheet), std::nullopt, ButtonTone::Primary}, layout_.save);
}

AccessNode SetupSheetView::accessibility(const setup::SetupSheet& sheet) const {
  AccessNode dialog{.role = AccessRole::Dialog,
                    .label = "Mail account setup",
                    .description = heading_of(sheet) + ": " + subtitle_of(sheet)};
  for (const SetupField field : setup::all_fields) {
    const auto& placed = layout_.fields[setup::index_of(field)];
    // Fields are filtered by auth kind, not by placement; a shown field that has no rect gets null
    // bounds.
    if (!setup::shown_for(field, sheet.form().auth)) continue;
    // A password never leaves the field, not even to assistive technology.
    const bool masked = field == SetupField::Password;
    dialog.children.push_back({.role = AccessRole::TextField,
                               .label = std::string(setup::accessible_name(field)),
                               .value = masked ? std::string() : sheet.form()[field],
                               .description = std::string(field_looks[setup::index_of(field)].placeholder),
                               .id = setup::control_id(field),
                               .bounds = placed ? std::optional(placed->box) : std::nullopt});
  }
  const auto on_off = [](bool on) { return std::string(on ? "on" : "off"); };
  // Each auth button is dereferenced from `rect_of`, and only the chosen one carries the value
  // "selected".
  dialog.children.push_back(button_node(SetupButton::AuthPassword, *layout_.rect_of(SetupButton::AuthPassword),
                                        oauth(sheet) ? "" : "selected"));
  dialog.children.push_back(
      button_node(SetupButton::AuthOAuth, *layout_.rect_of(SetupButton::AuthOAuth), oauth(sheet) ? "selected" : ""));
  // Sign-in is exposed only when OAuth is chosen and the button was placed, with the note as its
  // description.
  if (oauth(sheet) && layout_.oauth_button) {
    AccessNode sign_in = button_node(SetupButton::OAuthSignIn, *layout_.oauth_button, sign_in_label(sheet));
    sign_in.description = oauth_note(sheet);
    dialog.children.push_back(std::move(sign_in));
  }
  dialog.children.push_back(button_node(SetupButton::ImapTls, layout_.imap_tls.toggle, on_off(sheet.form().imap_tls)));
  dialog.children.push_back(button_node(SetupButton::SmtpTls, layout_.smtp_tls.toggle, on_off(sheet.form().smtp_tls)));
  // An error is listed as a status node ahead of the footer buttons.
  if (sheet.error()) dialog.children.push_back({.role = AccessRole::Status, .label = *sheet.error()});
  dialog.children.push_back(button_node(SetupButton::Save, layout_.save, primary_label(sheet)));
  dialog.children.push_back(button_node(SetupButton::Cancel, layout_.cancel));
  if (layout_.remove) dialog.children.push_back(button_node(SetupButton::Remove, *layout_.remove));
  return dialog;
}

}  // namespace mail::pane
