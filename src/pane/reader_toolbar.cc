/*
 * Builds the reading pane's row of five action buttons and paints it. `reader_toolbar` picks the
 * row's start, decides whether labels fit and gives each button its rect in table order;
 * `add_toolbar_regions` turns those rects into hit regions, and `draw_toolbar` paints them.
 * Whether the selected message is starred is read from the state each time widths are measured, so
 * the star button's label and width follow it. With no text measurer in the frame, design widths
 * and the least height stand.
 */
#include "pane/reader_toolbar.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "pane/pane_paint.h"
#include "platform/ui/button_face.h"

namespace mail::pane {
namespace {

using orvo::ui::Canvas;
using orvo::ui::Color;
using orvo::ui::Icon;
using orvo::ui::Rect;

constexpr double left_inset = 20;
constexpr double compact_left_inset = 118;  // the shell's back control sits before it
constexpr double top_inset = 12;
constexpr double large_text_drop = 56;
constexpr double large_text_scale = 1.25;
constexpr double least_button_height = 32;
constexpr double label_margin = 5;  // above and below the label
constexpr double button_gap = 8;
constexpr double icon_only_width = 38;
// Panes narrower than this show icons only, whatever the labels measure.
constexpr double narrowest_labelled_pane = 480;
constexpr double icon_size = 16;
constexpr double icon_left = 10;
constexpr double label_left = 30;
constexpr double label_right = 12;  // room kept after the label
const orvo::ui::TextStyle label_style{12};

enum class Ink : std::uint8_t { Normal, Danger, Accent };

struct ButtonLook {
  std::string_view label;
  Icon icon;
  Ink ink = Ink::Normal;
};

struct ButtonSpec {
  PaneHitKind kind;
  double labelled_width;
  ButtonLook look;
};

// The table's order is the buttons' left-to-right order, and `look_of` searches it by kind, so
// each kind it is given needs a row here.
constexpr std::array<ButtonSpec, 5> button_specs{{
    {PaneHitKind::Reply, 78, {"Reply", Icon::Reply}},
    {PaneHitKind::Archive, 88, {"Archive", Icon::Archive}},
    {PaneHitKind::Delete, 78, {"Delete", Icon::Delete, Ink::Danger}},
    {PaneHitKind::StarSelected, 64, {"Star", Icon::StarOutline}},
    {PaneHitKind::MarkUnread, 104, {"Mark unread", Icon::MarkUnread}},
}};
// Replaces the Star row's look only while the selected message is starred, so the labelled width
// is then measured on "Starred".
constexpr ButtonLook starred_look{"Starred", Icon::Star, Ink::Accent};

ButtonLook look_of(PaneHitKind kind, bool starred) {
  if (kind == PaneHitKind::StarSelected && starred) return starred_look;
  return std::ranges::find(button_specs, kind, &ButtonSpec::kind)->look;
}

Color ink_color(Ink ink, const orvo::ui::Colors& colors) {
  switch (ink) {
    case Ink::Danger: return colors.danger;
    case Ink::Accent: return colors.accent;
    case Ink::Normal: break;
  }
  return colors.text;
}

// The framework's face gives the button its background, border and hover; the
// toolbar places its own smaller icon and label on it.
void paint_background(Canvas& canvas, const Rect& rect, const orvo::ui::Theme& theme, Ink ink, bool hovered) {
  const auto tone = ink == Ink::Danger ? orvo::ui::ButtonTone::Danger : orvo::ui::ButtonTone::Normal;
  orvo::ui::ButtonFace{.tone = tone}.paint(canvas, rect, theme, {.hovered = hovered});
}

void draw_button(Canvas& canvas, const PaneFrame& frame, const ToolbarButton& button, bool icon_only, bool starred) {
  const ButtonLook look = look_of(button.kind, starred);
  const Color ink = ink_color(look.ink, frame.theme.colors);
  const Rect& rect = button.rect;
  paint_background(canvas, rect, frame.theme, look.ink, rect.contains(frame.state.pointer));

  // A labelled button puts the icon's middle at x0 + 10 + 8 = x0 + 18, which leaves the label to
  // start at x0 + 30.
  const double icon_middle = icon_only ? rect.center().x : rect.x0 + icon_left + icon_size / 2;
  canvas.icon(look.icon, square_around({icon_middle, rect.center().y}, icon_size), ink);
  if (icon_only) return;
  const double label_top = text_top_centred(canvas.text(), label_style, rect.center().y);
  // The label is limited to the button's width after its left offset.
  canvas.draw_text(look.label, {rect.x0 + label_left, label_top}, label_style, ink, rect.width() - label_left);
}

bool selected_starred(const state::MailState& state) {
  const message::MessageRecord* message = state.selected ? state.store.find(*state.selected) : nullptr;
  return message != nullptr && message->starred;
}

// A labelled button is at least as wide as its design and wide enough for its
// label at the current text scale, with room after it.
double labelled_width(const PaneFrame& frame, const ButtonSpec& spec, bool starred) {
  if (frame.text == nullptr) return spec.labelled_width;
  const double label = frame.text->width(look_of(spec.kind, starred).label, label_style);
  // Example: a label measuring 60 gives 30 + 60 + 12 = 102, so Reply grows from its design 78 to
  // 102.
  return std::max(spec.labelled_width, label_left + label + label_right);
}

double button_height(const PaneFrame& frame) {
  if (frame.text == nullptr) return least_button_height;
  // A line height of 20 gives 30, below 32, so 32 stays; a line height of 26 gives 36.
  return std::max(least_button_height, frame.text->line_height(label_style) + 2 * label_margin);
}

std::vector<double> button_widths(const PaneFrame& frame, bool icon_only) {
  const bool starred = selected_starred(frame.state);
  std::vector<double> widths;
  for (const ButtonSpec& spec : button_specs) {
    widths.push_back(icon_only ? icon_only_width : labelled_width(frame, spec, starred));
  }
  return widths;
}

double row_width(const std::vector<double>& widths) {
  double total = 0;
  for (const double width : widths) total += width;
  // Only the spaces between buttons are counted: five buttons have four gaps of 8, or 32.
  return total + button_gap * static_cast<double>(widths.size() - 1);
}

}  // namespace

// Labels show outside compact mode when the pane is wide enough for them; a
// toolbar whose labels would run out of the pane drops them rather than cutting
// them, and the tooltips still name every button.
ReaderToolbar reader_toolbar(const PaneFrame& frame) {
  const state::LayoutMirror& layout = frame.state.layout;
  // The wider inset applies only while the back control shows, in compact mode with the reader
  // open.
  const bool behind_back_control = layout.compact && layout.reader_shown;
  double x = frame.rect.x0 + (behind_back_control ? compact_left_inset : left_inset);
  bool icon_only = layout.compact || frame.rect.width() < narrowest_labelled_pane;
  std::vector<double> widths = button_widths(frame, icon_only);
  // Example: design widths sum to 412, plus 32 of gaps is 444; a pane from x 0 and 480 wide starts
  // at 20 and ends at 464, within 480 - 8 = 472, so labels stay.
  if (!icon_only && x + row_width(widths) > frame.rect.x1 - button_gap) {
    icon_only = true;
    widths = button_widths(frame, icon_only);
  }
  ReaderToolbar toolbar{.icon_only = icon_only};
  // At a text scale above 1.25, the row drops by a further 56.
  const double top = frame.rect.y0 + top_inset + (frame.scale > large_text_scale ? large_text_drop : 0);
  const double bottom = top + button_height(frame);
  for (std::size_t index = 0; index < button_specs.size(); ++index) {
    // Each button spans the full row height; x then moves past it and one gap.
    toolbar.buttons.push_back({button_specs[index].kind, {x, top, x + widths[index], bottom}});
    x += widths[index] + button_gap;
  }
  return toolbar;
}

void add_toolbar_regions(const ReaderToolbar& toolbar, std::vector<PaneHit>& hits) {
  // Regions are added in button order, with the button's own kind as the hit.
  for (const ToolbarButton& button : toolbar.buttons) hits.push_back({.rect = button.rect, .kind = button.kind});
}

void draw_toolbar(Canvas& canvas, const PaneFrame& frame, const ReaderToolbar& toolbar, bool starred) {
  // `starred` is passed in here rather than read from the state, so it should match the state the
  // widths were measured with.
  for (const ToolbarButton& button : toolbar.buttons) draw_button(canvas, frame, button, toolbar.icon_only, starred);
}

}  // namespace mail::pane
