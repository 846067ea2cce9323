#include <iterator>

#include "app/mail_app.h"
#include "platform/ui/focus_ring.h"

namespace mail::app {
namespace {

using orvo::ui::Key;

const FocusControl search_field{RegionControl{.kind = pane::PaneHitKind::SearchField}};

bool activates(const orvo::ui::KeyPress& key) {
  return key.key == Key::Enter || (key.key == Key::Character && key.text == " ");
}

// The pane's controls that Tab reaches, in reading order. A control whose middle
// lies outside the pane cannot be clicked, so it is not reached either.
std::vector<FocusStop> pane_stops(const pane::Pane& pane) {
  std::vector<FocusStop> stops;
  for (const pane::PaneHit& hit : pane.hits()) {
    if (takes_keyboard_focus(hit.kind) && pane.rect().contains(hit.rect.center())) {
      stops.push_back({RegionControl{hit.kind, hit.payload}, hit.rect});
    }
  }
  return in_reading_order(std::move(stops));
}

}  // namespace

// The shell's controls come first: the sidebar toggle heads the window and the
// back control heads the reader it leads away from.
std::vector<FocusStop> MailApp::focus_stops() const {
  std::vector<FocusStop> stops;
  if (welcome_shown()) return stops;
  if (shell_->has_sidebar()) stops.push_back({ShellControl::SidebarToggle, shell_->control_rect()});
  if (const auto back = shell_->back_rect()) stops.push_back({ShellControl::Back, *back});
  for (const pane::Pane* pane : visible_panes()) std::ranges::move(pane_stops(*pane), std::back_inserter(stops));
  return stops;
}

std::optional<FocusStop> MailApp::focused_control() const {
  const std::vector<FocusStop> stops = focus_stops();
  const FocusStop* focused = focus_.find(stops);
  return focused != nullptr ? std::optional(*focused) : std::nullopt;
}

// Typing in the search field keeps Enter and Space for the field; Tab still leaves it.
bool MailApp::handle_focus_key(const orvo::ui::KeyPress& key, const orvo::ui::FrameContext& context) {
  if (key.modifiers.any_command()) return false;
  if (key.key == Key::Tab) {
    move_focus(key.modifiers.shift);
    return true;
  }
  // Browsing the list takes the keyboard back to the rows: Enter then opens the
  // selected conversation, as it would had Tab never been pressed.
  if (key.key == Key::Up || key.key == Key::Down) {
    focus_.clear();
    return false;
  }
  if (!activates(key) || state_->search_focused) return false;
  const std::vector<FocusStop> stops = focus_stops();
  const FocusStop* focused = focus_.find(stops);
  if (focused == nullptr) return false;
  click_focused(*focused, context);
  return true;
}

// Reaching the search field puts the caret in it, as in any form; leaving it takes
// the caret away, so that the shortcuts work again.
void MailApp::move_focus(bool backwards) {
  if (state_->search_focused) focus_.focus(search_field);
  focus_.advance(focus_stops(), backwards);
  if (focus_.on(search_field)) {
    state_->search_focus_requested = true;
  } else if (state_->search_focused) {
    state_->set_search_focus(false);
  }
  state_->changed = true;
}

// Activating a control does exactly what a click on it does.
void MailApp::click_focused(const FocusStop& stop, const orvo::ui::FrameContext& context) {
  const orvo::ui::Point middle = stop.rect.center();
  shell_->handle_event(orvo::ui::PointerPress{.position = middle}, context);
  shell_->handle_event(orvo::ui::PointerRelease{.position = middle}, context);
}

// The field may gain the caret from a click or "/" and lose it to Escape or a
// click elsewhere; the focus goes with the caret.
void MailApp::follow_search_focus() {
  if (state_->search_focused) {
    focus_.focus(search_field);
  } else if (focus_.on(search_field) && !state_->search_focus_requested) {
    focus_.clear();
  }
}

// Drawing the list takes a pending request for the caret, so the focus follows it
// before the ring is placed.
void MailApp::draw_focus_ring(orvo::ui::Canvas& canvas) {
  follow_search_focus();
  if (const auto focused = focused_control()) orvo::ui::paint_focus_ring(canvas, focused->rect, theme_);
}

}  // namespace mail::app
