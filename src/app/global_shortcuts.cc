/*
 * Maps window-level key presses to mail commands on the state. handle_global_shortcut sends
 * non-character keys to handle_named_key, checks the character keys that work in any mode, and
 * leaves the rest to handle_letter. Each function returns whether the key was handled, and false
 * leaves the key for other handlers. Several keys act on every bulk-selected message in bulk mode
 * and on the single selected message otherwise.
 */
#include "app/global_shortcuts.h"

#include "platform/text/ascii.h"
#include "state/bulk_commands.h"
#include "state/list_row_commands.h"
#include "state/message_commands.h"

namespace mail::app {
namespace {

using orvo::ui::Key;
using orvo::ui::KeyPress;
using state::MailState;
using state::MessageCommand;

// A letter matches in either case and only without Ctrl, Alt or Meta.
bool is_letter(const KeyPress& key, char letter) {
  return key.key == Key::Character && key.text.size() == 1 && !key.modifiers.any_command() &&
         orvo::text::ascii_lower(key.text[0]) == letter;
}

// Ctrl or Cmd (Meta) with a letter, as in Ctrl-F.
bool is_command_letter(const KeyPress& key, char letter) {
  // Shift is allowed but Alt is not, so Ctrl-Shift-F still matches 'f'.
  return key.key == Key::Character && key.text.size() == 1 && (key.modifiers.ctrl || key.modifiers.meta) &&
         !key.modifiers.alt && orvo::text::ascii_lower(key.text[0]) == letter;
}

bool list_visible(const MailState& state) {
  // In a compact layout the list is visible only while neither the reader nor the sidebar is
  // shown.
  return !state.layout.compact || (!state.layout.reader_shown && !state.layout.sidebar_shown);
}

void report_bulk(MailState& state, std::size_t count, const std::string& verb, const std::string& tail = "") {
  // Nothing is reported when no message changed.
  if (count > 0) state.set_status(verb + " " + state::messages_phrase(count) + tail, state::StatusKind::Success);
}

bool on_selected(MailState& state, MessageCommand command) {
  if (!state.selected) return false;
  state::run_message_command(state, command, *state.selected);
  return true;
}

bool handle_delete(MailState& state, const KeyPress& key) {
  // Shift-Delete asks for purge confirmation only in bulk mode; outside it the key is left
  // unhandled.
  if (key.modifiers.shift) {
    if (!state.bulk_mode) return false;
    state.queue(state::effect::ConfirmPurge{});
    return true;
  }
  if (state.bulk_mode) {
    report_bulk(state, state::bulk_move_to_trash(state), "Moved", " to Trash");
    return true;
  }
  return on_selected(state, MessageCommand::Delete);
}

bool handle_named_key(MailState& state, const KeyPress& key, ShortcutHost& host) {
  switch (key.key) {
    case Key::Enter:
      // Enter opens the selected row only outside bulk mode with the list on screen.
      if (state.bulk_mode || !list_visible(state) || !state.selected) return false;
      state::open_row(state, *state.selected);
      return true;
    case Key::Down: state.move_selection(1); return true;
    case Key::Up: state.move_selection(-1); return true;
    case Key::Delete:
    case Key::Backspace: return handle_delete(state, key);
    case Key::Escape:
      if (!state.bulk_mode) return false;
      state::toggle_bulk_mode(state);
      return true;
    case Key::F5: host.refresh(); return true;
    default: return false;
  }
}

bool handle_letter(MailState& state, const KeyPress& key) {
  if (is_letter(key, 'x')) {
    state::toggle_bulk_mode(state);
  } else if (is_letter(key, 'c')) {
    state.queue(state::effect::ComposeNew{});
  } else if (is_letter(key, 'p')) {
    // Preview leaves the read state alone and is refused in bulk mode or with no selection.
    if (state.bulk_mode || !state.selected) return false;
    state.preview_message(*state.selected);
    state.set_status("Previewing without changing this message\u2019s read state", state::StatusKind::Info);
  } else if (is_letter(key, 'e')) {
    if (!state.bulk_mode) return on_selected(state, MessageCommand::Archive);
    report_bulk(state, state::bulk_archive(state), "Archived");
  } else if (is_letter(key, 's')) {
    // Star and reply act on the single selection, even in bulk mode.
    return on_selected(state, MessageCommand::ToggleStar);
  } else if (is_letter(key, 'r')) {
    return on_selected(state, MessageCommand::Reply);
  } else if (is_letter(key, 'u')) {
    if (!state.bulk_mode) {
      if (!state.selected) return false;
      // U always marks unread rather than toggling.
      state.apply({.kind = state::LocalChange::Kind::SetRead, .ids = {*state.selected}, .value = false});
      return true;
    }
    report_bulk(state, state::bulk_set_read(state, false), "Marked", " unread");
  } else {
    return false;
  }
  return true;
}

}  // namespace

bool handle_global_shortcut(MailState& state, const KeyPress& key, ShortcutHost& host) {
  if (key.key != Key::Character) return handle_named_key(state, key, host);
  if (key.text == "?") {
    host.open_shortcut_reference();
    return true;
  }
  // The search request is only recorded as a flag, with the state marked changed.
  if (key.text == "/" || is_command_letter(key, 'f')) {
    state.search_focus_requested = true;
    state.changed = true;
    return true;
  }
  if (is_command_letter(key, 'a')) {
    // Select-all is refused while the list is hidden.
    if (!list_visible(state)) return false;
    state::select_all_visible(state);
    return true;
  }
  return handle_letter(state, key);
}

}  // namespace mail::app
