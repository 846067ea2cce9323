/*
 * Implements the per-message context menu: open_for picks the commands for one stored message,
 * handle_key and item_at turn keys and pointer positions into an item index, and draw and
 * accessibility present the items. The menu keeps only the message id, the anchor, the command
 * list and a highlighted index; read and starred state is looked up in the store whenever a label
 * or icon is needed. Layout is recomputed from the anchor, window size and text scale on every
 * call, so drawing and hit testing agree when given the same window and scale.
 */
#include "app/context_menu.h"

#include <algorithm>

#include "platform/text/ascii.h"

namespace mail::app {
namespace {

using state::MessageCommand;

// Sizes at text scale 1, each multiplied by the clamped scale; rows start title_height below the
// menu top, and chrome_height is the total height beyond the rows.
constexpr double menu_width = 248;
constexpr double row_height = 36;
constexpr double chrome_height = 54;  // title and padding
constexpr double title_height = 46;

// Scales outside 0.75 to 2.0 are clamped, so a text scale of 3 lays the menu out as 2.
double menu_scale(double text_scale) { return std::clamp(text_scale, 0.75, 2.0); }

// Keeps 8 units clear on the far edge and at least 4 on the near one: start 900, extent 248,
// window 1000 gives min(900, 744) = 744; when the menu is larger than the window the result is 4,
// so the near edge wins.
double keep_inside(double start, double extent, double window_extent) {
  return std::max(std::min(start, window_extent - 8 - extent), 4.0);
}

orvo::ui::Icon menu_icon(MessageCommand command, const message::MessageRecord* message) {
  switch (command) {
    case MessageCommand::Reply: return orvo::ui::Icon::Reply;
    case MessageCommand::ReplyAll: return orvo::ui::Icon::ReplyAll;
    case MessageCommand::Forward: return orvo::ui::Icon::Forward;
    case MessageCommand::ToggleRead:
      // Toggle icons show what the action will do; with no message found they fall back to the
      // mark-read and star forms.
      return message != nullptr && message->read ? orvo::ui::Icon::MarkUnread : orvo::ui::Icon::MarkRead;
    case MessageCommand::ToggleStar:
      return message != nullptr && message->starred ? orvo::ui::Icon::StarOutline : orvo::ui::Icon::Star;
    case MessageCommand::Archive: return orvo::ui::Icon::Archive;
    case MessageCommand::Delete: return orvo::ui::Icon::Delete;
    case MessageCommand::MoveToInbox: return orvo::ui::Icon::Inbox;
    case MessageCommand::MarkJunk: return orvo::ui::Icon::Report;
  }
  return orvo::ui::Icon::Mail;
}

// The letter accelerators of the menu; Delete and Backspace choose Delete.
std::optional<MessageCommand> accelerator(const orvo::ui::KeyPress& key) {
  using orvo::ui::Key;
  // Delete and Backspace match whatever modifiers are held, while letters match in either case
  // only without Ctrl, Alt or Meta.
  if (key.key == Key::Delete || key.key == Key::Backspace) return MessageCommand::Delete;
  if (key.key != Key::Character || key.text.size() != 1 || key.modifiers.any_command()) return std::nullopt;
  switch (orvo::text::ascii_lower(key.text[0])) {
    case 'r': return MessageCommand::Reply;
    case 'u': return MessageCommand::ToggleRead;
    case 's': return MessageCommand::ToggleStar;
    case 'e': return MessageCommand::Archive;
    default: return std::nullopt;
  }
}

}  // namespace

std::string menu_label(MessageCommand command, const message::MessageRecord* message) {
  switch (command) {
    case MessageCommand::Reply: return "Reply";
    case MessageCommand::ReplyAll: return "Reply all";
    case MessageCommand::Forward: return "Forward";
    // Labels follow the same flag logic as menu_icon, so a missing message reads "Mark read" and
    // "Star".
    case MessageCommand::ToggleRead: return message != nullptr && message->read ? "Mark unread" : "Mark read";
    case MessageCommand::ToggleStar: return message != nullptr && message->starred ? "Remove star" : "Star";
    case MessageCommand::Archive: return "Archive";
    case MessageCommand::Delete: return "Delete";
    case MessageCommand::MoveToInbox: return "Move to Inbox";
    case MessageCommand::MarkJunk: return "Mark as junk";
  }
  return {};
}

ContextMenu::ContextMenu(message::MessageId message, orvo::ui::Point anchor, std::vector<MessageCommand> items)
    : message_(message), anchor_(anchor), items_(std::move(items)) {}

std::optional<ContextMenu> ContextMenu::open_for(const state::MailState& state, const message::MessageId& id,
                                                 orvo::ui::Point anchor) {
  const message::MessageRecord* message = state.store.find(id);
  if (message == nullptr) return std::nullopt;
  std::vector<MessageCommand> items{MessageCommand::Reply,      MessageCommand::ReplyAll, MessageCommand::Forward,
                                    MessageCommand::ToggleRead, MessageCommand::ToggleStar, MessageCommand::Archive,
                                    MessageCommand::Delete};
  // Move to Inbox appears only outside the Inbox and Mark as junk is always last, so the menu has
  // eight or nine items.
  if (message->folder != message::FolderKind::Inbox) items.push_back(MessageCommand::MoveToInbox);
  items.push_back(MessageCommand::MarkJunk);
  return ContextMenu(id, anchor, std::move(items));
}

std::optional<std::size_t> ContextMenu::index_of(MessageCommand command) const {
  const auto found = std::ranges::find(items_, command);
  if (found == items_.end()) return std::nullopt;
  // The position in items_ is the index that Activate reports and action_id encodes.
  return static_cast<std::size_t>(found - items_.begin());
}

void ContextMenu::highlight(std::size_t index) {
  // Out-of-range indices are ignored and leave the highlight where it was.
  if (index < items_.size()) highlighted_ = index;
}

ContextMenu::KeyOutcome ContextMenu::handle_key(const orvo::ui::KeyPress& key) {
  using orvo::ui::Key;
  const std::size_t count = items_.size();
  switch (key.key) {
    case Key::Escape: return Close{};
    case Key::Enter: return Activate{highlighted_};
    case Key::Down:
    // Tab behaves like Down, and both ends wrap: with 8 items, Up from 0 gives (0 + 7) % 8 = 7.
    case Key::Tab: highlighted_ = (highlighted_ + 1) % count; return Nothing{};
    case Key::Up: highlighted_ = (highlighted_ + count - 1) % count; return Nothing{};
    case Key::Home: highlighted_ = 0; return Nothing{};
    case Key::End: highlighted_ = count - 1; return Nothing{};
    default: break;
  }
  // Space activates the highlighted item like Enter; other characters go through the accelerators
  // and activate that command's row rather than the highlighted one.
  if (key.key == Key::Character && key.text == " ") return Activate{highlighted_};
  if (const auto command = accelerator(key)) {
    if (const auto index = index_of(*command)) return Activate{*index};
  }
  return Nothing{};
}

orvo::ui::Rect ContextMenu::placement(orvo::ui::Size window, double text_scale) const {
  const double s = menu_scale(text_scale);
  const double width = menu_width * s;
  // Height covers every row plus the chrome: 9 items at scale 1 give 36 × 9 + 54 = 378.
  const double height = s * (row_height * static_cast<double>(items_.size()) + chrome_height);
  const double x0 = keep_inside(anchor_.x, width, window.width);
  const double y0 = keep_inside(anchor_.y, height, window.height);
  return {x0, y0, x0 + width, y0 + height};
}

std::optional<std::size_t> ContextMenu::item_at(orvo::ui::Point point, orvo::ui::Size window,
                                                double text_scale) const {
  const double s = menu_scale(text_scale);
  const orvo::ui::Rect menu = placement(window, text_scale);
  if (!menu.contains(point)) return std::nullopt;
  // Rows count from below the title band: a point 100 below the menu top at scale 1 gives (100 −
  // 46) / 36 ≈ 1.5, which truncates to row 1.
  const double row = (point.y - menu.y0 - title_height * s) / (row_height * s);
  // Points in the title band give a negative row and points in the space under the last row give
  // one past the end; neither hits an item.
  if (row < 0 || row >= static_cast<double>(items_.size())) return std::nullopt;
  return static_cast<std::size_t>(row);
}

void ContextMenu::draw(orvo::ui::Canvas& canvas, const orvo::ui::Theme& theme, const state::MailState& state,
                       orvo::ui::Size window, double text_scale) const {
  const double s = menu_scale(text_scale);
  const orvo::ui::Rect menu = placement(window, text_scale);
  // A message no longer in the store gives null, which menu_icon and menu_label fall back on.
  const message::MessageRecord* message = state.store.find(message_);
  canvas.shadow(menu, 10, 18, theme.colors.shadow);
  canvas.fill_rounded_rect(menu, 10, theme.colors.raised);
  canvas.stroke_rounded_rect(menu, 10, theme.colors.border, 1);
  canvas.icon(orvo::ui::Icon::Mail, {menu.x0 + 14 * s, menu.y0 + 15 * s, menu.x0 + 30 * s, menu.y0 + 31 * s},
              theme.colors.text_muted);
  canvas.draw_text("Message actions", {menu.x0 + 38 * s, menu.y0 + 14 * s}, {12.5, orvo::ui::FontWeight::Medium},
                   theme.colors.text_muted);
  for (std::size_t index = 0; index < items_.size(); ++index) {
    const double top = menu.y0 + (title_height + row_height * static_cast<double>(index)) * s;
    const orvo::ui::Rect row{menu.x0 + 6 * s, top, menu.x1 - 6 * s, top + row_height * s};
    if (index == highlighted_) canvas.fill_rounded_rect(row, 7 * s, theme.colors.highlight);
    const auto command = items_[index];
    const orvo::ui::Color color = command == MessageCommand::Delete ? theme.colors.danger : theme.colors.text;
    canvas.icon(menu_icon(command, message), {row.x0 + 10 * s, top + 9 * s, row.x0 + 28 * s, top + 27 * s}, color);
    const orvo::ui::TextStyle style{13, orvo::ui::FontWeight::Regular};
    // Centres the label's line height vertically within the scaled row.
    const double text_top = top + (row_height * s - canvas.text().line_height(style)) / 2;
    canvas.draw_text(menu_label(command, message), {row.x0 + 38 * s, text_top}, style, color);
  }
}

std::string ContextMenu::action_id(std::size_t index) const {
  // Ids carry the message id and item position, so they change when the item list does.
  return "mail.context:" + message_.to_string() + ":" + std::to_string(index);
}

orvo::ui::AccessNode ContextMenu::accessibility(const state::MailState& state) const {
  const message::MessageRecord* message = state.store.find(message_);
  orvo::ui::AccessNode menu{.role = orvo::ui::AccessRole::Menu,
                            .label = "Message actions",
                            .description =
                                "Use Up and Down Arrow to choose an action, Enter to activate, or Escape to close."};
  for (std::size_t index = 0; index < items_.size(); ++index) {
    // Actions follow item order, with the same labels the menu draws and ids built from the same
    // indices it activates.
    menu.actions.push_back({menu_label(items_[index], message), action_id(index)});
  }
  return menu;
}

}  // namespace mail::app
