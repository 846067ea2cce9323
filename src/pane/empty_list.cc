/*
 * Chooses the icon, title and hint shown when the message list has no rows, gives the shorter
 * spoken label for the same case, and paints the chosen text into a given area.
 */
#include "pane/empty_list.h"

#include "pane/folder_icon.h"
#include "platform/ui/empty_state.h"

namespace mail::pane {

EmptyListText empty_list_text(const state::MailState& state) {
  // The store's total size is tested, not the current folder's. Any stored mail during a search
  // gives the search text, and any stored mail otherwise gives the empty-folder text. With no mail
  // at all, configured accounts give the waiting-for-sync text, and with none the prompt to add an
  // account.
  const bool has_mail = state.store.size() > 0;
  if (has_mail && state.searching()) {
    return {orvo::ui::Icon::Search, "No matching messages", "Try another sender, subject, or keyword."};
  }
  if (has_mail) {
    return {folder_icon(state.current_folder), "No messages in this folder",
            "Messages moved here will appear in this list."};
  }
  if (!state.accounts.empty()) {
    return {orvo::ui::Icon::Inbox, "Your inbox is ready", "New messages will appear here after the next sync."};
  }
  return {orvo::ui::Icon::Mail, "Connect your email",
          "Use Add account in the sidebar to start sending and receiving messages."};
}

std::string empty_list_access_label(const state::MailState& state) {
  // The spoken label tells only a search apart from a folder, whatever the store or accounts hold.
  if (state.searching()) return "No matching messages";
  return "No messages in " + std::string(message::display_name(state.current_folder));
}

void paint_empty_list(orvo::ui::Canvas& canvas, const orvo::ui::Theme& theme, const EmptyListText& text,
                      const orvo::ui::Rect& area) {
  // The painter is laid out through a one-leaf tree sized to `area`, so it fits itself into that
  // area before drawing.
  orvo::ui::EmptyState painter(theme, text.icon, text.title, text.body, std::nullopt);
  orvo::ui::LayoutTree tree;
  const orvo::ui::NodeId node = tree.add_leaf({});
  tree.compute(node, {area.width(), area.height()});
  painter.apply_layout(tree, node, area.origin());
  painter.draw(canvas);
}

}  // namespace mail::pane
