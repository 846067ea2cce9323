/*
 * Connects the sidebar layout to the pane interface: hit regions, drawing, clicks, an
 * accessibility tree and account tooltips all come from the same rectangles. Primary clicks on a
 * region become changes of the mail state or queued effects. No layout is stored; each call
 * recomputes it from the frame and the scroll area's offset. add_regions and draw first fit that
 * offset to the column through placed_layout, while the const accessibility and tooltip paths read
 * the offset as it stands.
 */
#include "pane/sidebar_pane.h"

#include <string>

#include "pane/sidebar_drawing.h"
#include "pane/sidebar_layout.h"
#include "state/folder_availability.h"

namespace mail::pane {
namespace {

using orvo::ui::AccessNode;
using orvo::ui::AccessRole;
using state::MailState;

// Choosing an account or a folder shows it in the list; a narrow window's drawer
// gets out of the way.
void show_folder(MailState& state, std::size_t account, message::FolderKind folder) {
  // An out-of-range account leaves the current account as it is, yet the folder is still switched
  // and the drawer closed.
  if (account < state.accounts.size()) state.current_account = account;
  state.switch_folder(folder);
  state.queue(state::effect::CloseDrawer{});
}

void toggle_collapsed(MailState& state, std::size_t account) {
  // Out-of-range indexes are ignored and leave changed untouched.
  if (account >= state.accounts.size()) return;
  state.accounts[account].collapsed = !state.accounts[account].collapsed;
  state.changed = true;
}

// Each payload is read as the type add_sidebar_regions pairs with that kind: an account index, or
// a FolderTarget for folders; std::get throws on any other pairing.
void click(MailState& state, const PaneHit& hit) {
  switch (hit.kind) {
    case PaneHitKind::Compose: state.queue(state::effect::ComposeNew{}); break;
    case PaneHitKind::OpenAccount:
      show_folder(state, std::get<std::size_t>(hit.payload), message::FolderKind::Inbox);
      break;
    case PaneHitKind::ToggleAccount: toggle_collapsed(state, std::get<std::size_t>(hit.payload)); break;
    case PaneHitKind::AccountSettings:
      // Settings opens setup in edit mode for that account; Add account opens it with no account.
      state.queue(state::effect::OpenSetup{.edit = true, .account = std::get<std::size_t>(hit.payload)});
      break;
    case PaneHitKind::AddAccount: state.queue(state::effect::OpenSetup{.edit = false}); break;
    case PaneHitKind::OpenFolder: {
      const auto target = std::get<FolderTarget>(hit.payload);
      show_folder(state, target.account, target.folder);
      break;
    }
    // Kinds not listed change nothing, although handle_event still reports the press as handled.
    default: break;
  }
}

// An available folder gets an empty description. The id joins the account index and the folder's
// identifier, as in mail.folder:2: followed by that identifier, so it stays unique across
// accounts.
AccessNode folder_node(const SidebarFolderRow& row, const state::AccountEntry& entry, std::size_t account) {
  return {.role = AccessRole::TreeItem,
          .label = std::string(message::display_name(row.folder)),
          .description = state::folder_available(entry, row.folder) ? std::string()
                                                                    : state::unavailable_folder_description(row.folder),
          .id = "mail.folder:" + std::to_string(account) + ":" + std::string(message::identifier(row.folder)),
          .bounds = row.rect};
}

// A collapsed account's group holds no folders, so its node then has only the settings button as a
// child; the toggle gets no node of its own, and the state shows in the value.
AccessNode account_node(const MailState& state, const SidebarAccountGroup& group) {
  const state::AccountEntry& account = state.accounts[group.account];
  AccessNode node{.role = AccessRole::TreeItem,
                  .label = state::account_label(account),
                  .value = account.collapsed ? "collapsed" : "expanded",
                  .id = "mail.account:" + std::to_string(group.account),
                  .bounds = group.row};
  for (const SidebarFolderRow& row : group.folders) {
    node.children.push_back(folder_node(row, account, group.account));
  }
  node.children.push_back({.role = AccessRole::Button,
                           .label = "Account settings",
                           .id = "mail.account-settings:" + std::to_string(group.account),
                           .bounds = group.settings});
  return node;
}

}  // namespace

// The first layout only supplies the viewport and content height for place, which may clamp the
// offset; rectangles from it would use the stale offset, so the layout is computed again.
SidebarLayout SidebarPane::placed_layout(const PaneFrame& frame) {
  const SidebarLayout layout = layout_sidebar(frame, column_.offset().offset());
  column_.place(layout.viewport, layout.content_height);
  // A shorter column (an account collapsed, a taller window) may have pulled the offset back.
  return layout_sidebar(frame, column_.offset().offset());
}

void SidebarPane::add_regions(const PaneFrame& frame, std::vector<PaneHit>& hits) {
  add_sidebar_regions(placed_layout(frame), hits);
}

// The hits passed in are not used; the layout is placed again.
void SidebarPane::draw(orvo::ui::Canvas& canvas, const PaneFrame& frame, const std::vector<PaneHit>&) {
  draw_sidebar(canvas, frame, placed_layout(frame));
}

orvo::ui::EventOutcome SidebarPane::handle_event(const orvo::ui::Event& event, const PaneFrame& frame,
                                                 const std::vector<PaneHit>& hits, const orvo::ui::FrameContext&) {
  // Anything the scroll area handles never reaches the click path.
  if (column_.handle_event(event, frame.now) == orvo::ui::EventOutcome::Handled) return orvo::ui::EventOutcome::Handled;
  const auto* press = std::get_if<orvo::ui::PointerPress>(&event);
  // Only a primary-button press can click; every other event is Ignored.
  if (press == nullptr || press->button != orvo::ui::PointerButton::Primary) return orvo::ui::EventOutcome::Ignored;
  const PaneHit* hit = hit_at(hits, press->position);
  if (hit == nullptr) return orvo::ui::EventOutcome::Ignored;
  click(frame.state, *hit);
  return orvo::ui::EventOutcome::Handled;
}

AccessNode SidebarPane::accessibility(const PaneFrame& frame) const {
  AccessNode tree{.role = AccessRole::Tree, .label = "Mail folders"};
  // Being const, this uses the offset without placing it first, so it can differ from the drawn
  // layout until the next placed call.
  const SidebarLayout layout = layout_sidebar(frame, column_.offset().offset());
  for (const SidebarAccountGroup& group : layout.accounts) tree.children.push_back(account_node(frame.state, group));
  tree.children.push_back(
      {.role = AccessRole::Button, .label = "Add account", .id = "mail.add-account", .bounds = layout.add_account});
  return tree;
}

// Over an account's row, away from its two small controls, a label or address cut
// short is given whole.
std::optional<std::string> SidebarPane::own_tooltip(orvo::ui::Point point, const PaneFrame& frame) const {
  for (const SidebarAccountGroup& group : layout_sidebar(frame, column_.offset().offset()).accounts) {
    // Points over the toggle or the settings square give no tooltip, and the first row containing
    // the point wins.
    if (!group.row.contains(point) || group.toggle.contains(point) || group.settings.contains(point)) continue;
    return account_tooltip(frame, frame.state.accounts[group.account]);
  }
  return std::nullopt;
}

}  // namespace mail::pane
