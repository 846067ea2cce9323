/*
 * Lays out, draws and runs the bar of bulk actions on the selected messages. designed_rows fixes
 * three rows of buttons. bar_lines splits a two-button row into two full-width lines when either
 * label is wider than half the bar. layout_bulk_bar and bulk_bar_height both go through bar_lines,
 * so the height matches the lines laid out. Laid-out buttons become hit regions and painted faces.
 * A chosen action comes back through run_bulk_action, which queues a confirmation for a purge and
 * otherwise reports how many messages changed.
 */
#include "pane/bulk_bar.h"

#include <algorithm>
#include <iterator>

#include "state/message_commands.h"

namespace mail::pane {
namespace {

using orvo::ui::ButtonFace;
using orvo::ui::ButtonTone;
using state::BulkAction;

// Lengths are in unscaled units and are multiplied by frame.scale wherever they are used.
constexpr double bar_top_gap = 6;
constexpr double button_height = 38;
constexpr double row_gap = 7;
constexpr double side_inset = 14;
constexpr double gutter = 8;

std::string action_label(BulkAction action) {
  switch (action) {
    case BulkAction::Archive: return "Archive";
    case BulkAction::MoveToTrash: return "Move to Trash";
    case BulkAction::Purge: return "Delete permanently";
    case BulkAction::MarkRead: return "Mark read";
    case BulkAction::MarkUnread: return "Mark unread";
  }
  // Reached only for a value outside the named cases, which gives an empty label.
  return {};
}

BulkBarButton action_button(BulkAction action) {
  // Only permanent deletion gets the danger tone.
  const ButtonTone tone = action == BulkAction::Purge ? ButtonTone::Danger : ButtonTone::Normal;
  return {{ButtonFace{.label = action_label(action), .tone = tone}, {}}, PaneHitKind::BulkAction, action};
}

using BarLine = std::vector<BulkBarButton>;

// The rows as designed: two pairs, then the third action across the bar.
std::vector<BarLine> designed_rows(const state::MailState& state) {
  std::vector<BarLine> rows(3);
  rows[0].push_back({{ButtonFace{.label = "Select all"}, {}}, PaneHitKind::SelectAllVisible, {}});
  rows[0].push_back(action_button(BulkAction::Archive));
  rows[1].push_back(action_button(BulkAction::MarkRead));
  rows[1].push_back(action_button(BulkAction::MarkUnread));
  rows[2].push_back(action_button(third_bulk_action(state)));
  return rows;
}

struct BarColumns {
  double left = 0;
  double right = 0;
  double half = 0;  // the width of each button of a shared row
};

BarColumns bar_columns(const PaneFrame& frame) {
  const double left = frame.rect.x0 + side_inset * frame.scale;
  const double right = frame.rect.x1 - side_inset * frame.scale;
  // Example: a rect from 0 to 400 at scale 1 gives left 14, right 386 and half (372 − 8) / 2 =
  // 182.
  return {left, right, (right - left - gutter * frame.scale) / 2};
}

bool label_fits(const PaneFrame& frame, const BulkBarButton& button, double width) {
  // Without a text measurer every label counts as fitting, so the designed rows are kept.
  return frame.text == nullptr || button.button.face.natural_width(*frame.text) <= width;
}

std::vector<BarLine> bar_lines(const PaneFrame& frame) {
  const double half = bar_columns(frame).half;
  std::vector<BarLine> lines;
  for (BarLine& row : designed_rows(frame.state)) {
    // A one-button row already spans the full width, so it is kept even when its label is too
    // wide.
    if (std::ranges::all_of(row, [&](const BulkBarButton& button) { return label_fits(frame, button, half); }) ||
        row.size() == 1) {
      lines.push_back(std::move(row));
      continue;
    }
    // Each button of a row that does not fit gets a line of its own. If the first two rows both
    // split, the bar has five lines.
    for (BulkBarButton& button : row) lines.push_back({std::move(button)});
  }
  return lines;
}

std::size_t apply_bulk_action(state::MailState& state, BulkAction action) {
  switch (action) {
    case BulkAction::Archive: return state::bulk_archive(state);
    case BulkAction::MoveToTrash: return state::bulk_move_to_trash(state);
    case BulkAction::MarkRead: return state::bulk_set_read(state, true);
    case BulkAction::MarkUnread: return state::bulk_set_read(state, false);
    // Purge is never applied here. run_bulk_action queues a confirmation for it instead.
    case BulkAction::Purge: break;
  }
  return 0;
}

}  // namespace

std::vector<BulkBarButton> layout_bulk_bar(const PaneFrame& frame, double header_height) {
  const double scale = frame.scale;
  const BarColumns columns = bar_columns(frame);
  std::vector<BulkBarButton> buttons;
  double top = frame.rect.y0 + header_height + bar_top_gap * scale;
  for (BarLine& line : bar_lines(frame)) {
    const double bottom = top + button_height * scale;
    if (line.size() == 1) {
      line[0].button.rect = {columns.left, top, columns.right, bottom};
    } else {
      line[0].button.rect = {columns.left, top, columns.left + columns.half, bottom};
      // The second button is aligned to the right edge, which leaves the gutter between the two
      // buttons.
      line[1].button.rect = {columns.right - columns.half, top, columns.right, bottom};
    }
    std::ranges::move(line, std::back_inserter(buttons));
    top = bottom + row_gap * scale;
  }
  return buttons;
}

double bulk_bar_height(const PaneFrame& frame) {
  const auto lines = static_cast<double>(bar_lines(frame).size());
  // Example: three lines at scale 1 give 12 + 114 + 14 = 140.
  return (2 * bar_top_gap + lines * button_height + (lines - 1) * row_gap) * frame.scale;
}

BulkAction third_bulk_action(const state::MailState& state) {
  return state::selection_all_in_trash(state) ? BulkAction::Purge : BulkAction::MoveToTrash;
}

void add_bulk_bar_regions(const std::vector<BulkBarButton>& buttons, std::vector<PaneHit>& hits) {
  for (const BulkBarButton& button : buttons) hits.push_back({button.button.rect, button.kind, button.payload});
}

void draw_bulk_bar(orvo::ui::Canvas& canvas, const PaneFrame& frame, const std::vector<BulkBarButton>& buttons) {
  for (const BulkBarButton& button : buttons) button.button.paint(canvas, frame.theme, frame.state.pointer);
}

void run_bulk_action(state::MailState& state, BulkAction action) {
  if (action == BulkAction::Purge) {
    // Nothing changes until the queued confirmation is answered.
    state.queue(state::effect::ConfirmPurge{});
    return;
  }
  const std::size_t count = apply_bulk_action(state, action);
  // When no message changed, no status is shown.
  if (count > 0) state.set_status(action_label(action) + " " + state::messages_phrase(count), state::StatusKind::Success);
}

}  // namespace mail::pane
