/*
 * Lays out, hit-tests and paints the header above the message list. It holds the bulk toggle at
 * the left, Refresh at the right, the search field between them, and the title with its count
 * after the toggle. `layout_list_header` computes a `ListHeaderLayout` from the frame, and
 * `add_header_regions`, `header_tooltip` and `draw_list_header` all read that layout. The title
 * and count come from the state: bulk mode swaps in "Selected" and the selection size and drops
 * the search field.
 */
#include "pane/list_header.h"

#include <algorithm>
#include <string>

#include "pane/pane_paint.h"
#include "platform/ui/button_face.h"
#include "state/bulk_commands.h"

namespace mail::pane {
namespace {

using orvo::ui::FontWeight;
using orvo::ui::Rect;
using orvo::ui::TextStyle;

const TextStyle title_style{18, FontWeight::Bold};
const TextStyle count_style{12, FontWeight::Regular};

// Lengths in unscaled units. Most are multiplied by `frame.scale` where used, but the refresh
// inset, the refresh's top, the search field's sizes and the clear control's width are used as
// they stand.
constexpr double header_top = 12;
constexpr double toggle_side = 32;
constexpr double docked_toggle_inset = 20;
constexpr double control_clearance = 4;
constexpr double refresh_right_inset = 16;
constexpr double search_gap = 10;
constexpr double search_share = 0.46;
constexpr double search_narrowest = 140;
constexpr double search_widest = 230;
constexpr double search_clear_width = 26;
constexpr double search_text_left = 30;
constexpr double search_least_left = 70;  // past the toggle, so the title keeps some room
constexpr double title_gap = 10;
constexpr double title_cut_gap = 12;
constexpr double count_gap = 8;
constexpr double toggle_icon = 20;
constexpr double refresh_icon = 18;
// Amounts handed to `lifted()` for the toggle's fill, one while the pointer is over it and one
// otherwise.
constexpr double hovered_lift = 0.72;
constexpr double resting_lift = 0.35;

// Beside a docked sidebar the toggle keeps the usual inset; otherwise the shell's
// sidebar control stands at the list's top left, and the toggle moves past it.
double toggle_inset(const PaneFrame& frame) {
  const state::LayoutMirror& layout = frame.state.layout;
  if (!layout.compact && layout.sidebar_shown) return docked_toggle_inset;
  // `covered` is how far the shell control's right edge reaches into the pane; it is zero when
  // there is no control and is clamped at zero. With the control ending at 56 and the pane
  // starting at 20, the inset is 36 + 4 = 40 before scaling.
  const double covered = layout.shell_control_rect ? layout.shell_control_rect->x1 - frame.rect.x0 : 0;
  return std::max(0.0, covered) + control_clearance;
}

Rect search_rect(const PaneFrame& frame, const Rect& refresh, double toggle_left, double title_end) {
  const double right = refresh.x0 - search_gap;
  // The preferred width is 46% of the pane, clamped to [140, 230]. The left edge keeps 70 clear of
  // the toggle, then moves right to the title's end but no nearer than 140 to `right`. With
  // `right` 320 and a 400-wide pane, the width is 184 and left is 136. A title ending at 200 gives
  // max(136, min(200, 180)) = 180.
  const double width = std::clamp(frame.rect.width() * search_share, search_narrowest, search_widest);
  const double left = std::max(right - width, toggle_left + search_least_left);
  return {std::max(left, std::min(title_end, right - search_narrowest)), refresh.y0, right, refresh.y1};
}

std::string header_title(const state::MailState& state) {
  return state.bulk_mode ? "Selected" : shown_list_name(state);
}

std::size_t header_count(const state::MailState& state) {
  // In bulk mode the count is the selection size; during a search, the results shown; otherwise
  // the whole current folder in the store.
  if (state.bulk_mode) return state::existing_selection(state).size();
  if (state.searching()) return state.visible_list().size();
  return state.store.folder(state.current_folder).size();
}

// Where the title and its count would end if nothing cut them; before text can be
// measured, nowhere.
double whole_title_end(const PaneFrame& frame, const ListHeaderLayout& header) {
  // Returning `title_left` lets the search field take its preferred width until a text renderer is
  // available.
  if (frame.text == nullptr) return header.title_left;
  return header.title_left + frame.text->width(header.title, title_style) + count_gap * frame.scale +
         frame.text->width(header.count, count_style) + title_cut_gap * frame.scale;
}

// The title's hover area spans the toggle's height, from the title's left edge to where it is cut.
Rect title_rect(const ListHeaderLayout& header) {
  return {header.title_left, header.toggle.y0, header.title_right, header.toggle.y1};
}

void draw_toggle(orvo::ui::Canvas& canvas, const PaneFrame& frame, const Rect& toggle) {
  const orvo::ui::Colors& colors = frame.theme.colors;
  // Hover is read from the pointer kept in the state, not from an event.
  const double lift = toggle.contains(frame.state.pointer) ? hovered_lift : resting_lift;
  canvas.fill_rounded_rect(toggle, frame.theme.corner_radius, lifted(colors.surface, lift));
  const orvo::ui::Icon icon = frame.state.bulk_mode ? orvo::ui::Icon::Check : orvo::ui::Icon::CheckBoxOutline;
  canvas.icon(icon, square_around(toggle.center(), toggle_icon * frame.scale),
              frame.state.bulk_mode ? colors.accent : colors.text_muted);
}

void draw_title(orvo::ui::Canvas& canvas, const PaneFrame& frame, const ListHeaderLayout& header) {
  const orvo::ui::TextRenderer& text = canvas.text();
  const orvo::ui::Colors& colors = frame.theme.colors;
  // `room` is clamped at zero, so a header squeezed past the title's left edge gives the title no
  // width rather than a negative one.
  const double room = std::max(0.0, header.title_right - header.title_left);
  const double middle = header.toggle.center().y;
  canvas.draw_text(header.title, {header.title_left, text_top_centred(text, title_style, middle)}, title_style,
                   colors.text, room);
  const double title_width = text.width(header.title, title_style);
  // A title that does not fit drops its count entirely. A fitting one places the count after
  // `count_gap`, capped to the room left before `title_right`.
  if (title_width > room) return;
  const double count_left = header.title_left + title_width + count_gap * frame.scale;
  canvas.draw_text(header.count, {count_left, text_top_centred(text, count_style, middle)}, count_style,
                   colors.text_muted, std::max(0.0, header.title_right - count_left));
}

void draw_refresh(orvo::ui::Canvas& canvas, const PaneFrame& frame, const Rect& refresh) {
  // A face with no label gives the button's background and hover look; the icon is drawn over it.
  const orvo::ui::ButtonFace face;
  face.paint(canvas, refresh, frame.theme, {.hovered = refresh.contains(frame.state.pointer)});
  canvas.icon(orvo::ui::Icon::Refresh, square_around(refresh.center(), refresh_icon * frame.scale),
              frame.theme.colors.text_muted);
}

}  // namespace

std::string shown_list_name(const state::MailState& state) {
  return state.searching() ? "Search results" : std::string(message::display_name(state.current_folder));
}

ListHeaderLayout layout_list_header(const PaneFrame& frame, const ListMetrics& metrics) {
  const Rect& pane = frame.rect;
  const double scale = frame.scale;
  const double side = metrics.control_height;
  ListHeaderLayout header;
  const double toggle_left = pane.x0 + toggle_inset(frame) * scale;
  const double toggle_top = pane.y0 + header_top * scale;
  header.toggle = {toggle_left, toggle_top, toggle_left + toggle_side * scale, toggle_top + toggle_side * scale};
  // Refresh is a square of side `metrics.control_height` at the pane's right.
  const double refresh_right = pane.x1 - refresh_right_inset;
  header.refresh = {refresh_right - side, pane.y0 + header_top, refresh_right, pane.y0 + header_top + side};
  header.title = header_title(frame.state);
  header.count = std::to_string(header_count(frame.state));
  header.title_left = header.toggle.x1 + title_gap * scale;
  // The search field is laid out only outside bulk mode. The title and count must already be set,
  // since its left edge depends on where they end.
  if (!frame.state.bulk_mode) {
    header.search = search_rect(frame, header.refresh, toggle_left, whole_title_end(frame, header));
  }
  // The title is cut `title_cut_gap` before the search field, or before Refresh when there is no
  // search field.
  header.title_right = (header.search ? header.search->x0 : header.refresh.x0) - title_cut_gap * scale;
  // Without a text renderer the title is never marked as cut.
  header.title_cut =
      frame.text != nullptr && frame.text->width(header.title, title_style) > header.title_right - header.title_left;
  return header;
}

std::optional<std::string> header_tooltip(const ListHeaderLayout& header, orvo::ui::Point point) {
  // A tooltip is given only when the title was cut and the point lies over the title's area.
  if (!header.title_cut || !title_rect(header).contains(point)) return std::nullopt;
  return header.title;
}

// The clear control is the rightmost `search_clear_width` of the field, unscaled.
Rect search_clear_rect(const Rect& search) { return {search.x1 - search_clear_width, search.y0, search.x1, search.y1}; }

Rect search_input_rect(const Rect& search, double scale) {
  // Text starts `search_text_left` scaled units in, past the icon, and stops where the clear
  // control begins.
  return {search.x0 + search_text_left * scale, search.y0, search.x1 - search_clear_width, search.y1};
}

void add_header_regions(const ListHeaderLayout& header, const state::MailState& state, std::vector<PaneHit>& hits) {
  hits.push_back({header.toggle, PaneHitKind::ToggleBulk, {}});
  hits.push_back({header.refresh, PaneHitKind::Refresh, {}});
  // Without a search field, in bulk mode, neither the field nor the clear control gets a region.
  if (!header.search) return;
  hits.push_back({*header.search, PaneHitKind::SearchField, {}});
  // The clear region is added only while there is a query to clear.
  if (!state.search_query.empty()) hits.push_back({search_clear_rect(*header.search), PaneHitKind::ClearSearch, {}});
}

void draw_list_header(orvo::ui::Canvas& canvas, const PaneFrame& frame, const ListHeaderLayout& header) {
  draw_toggle(canvas, frame, header.toggle);
  draw_title(canvas, frame, header);
  draw_refresh(canvas, frame, header.refresh);
}

}  // namespace mail::pane
