/*
 * Puts a freshly built app into the state a named scene shows, using the same state, sheet and
 * shell calls the user's actions lead to. Most scenes change MailState directly or queue an
 * effect; the setup scenes fill in the setup sheet. An unknown scene name changes nothing but
 * still drains effects.
 */
#include "app/scene_setup.h"

#include <algorithm>
#include <optional>
#include <span>

#include "editor/rich_editor.h"
#include "state/bulk_commands.h"

namespace mail::app {
namespace {

using state::MailState;

constexpr std::string_view newsletter_sender = "weekly@news.orvo.example";

// Opens the first message in store order from the newsletter sender; without one nothing opens.
void open_newsletter(MailState& state) {
  for (const message::MessageId& id : state.store.order()) {
    if (state.store.find(id)->from.address == newsletter_sender) {
      state.open_message(id);
      return;
    }
  }
}

void preview_first_unread(MailState& state) {
  const auto& list = state.visible_list();
  // Previews rather than opens the first visible item whose representative is unread; when all are
  // read nothing changes.
  const auto unread = std::ranges::find_if(
      list, [&](const state::ListItem& item) { return !state.store.find(item.representative)->read; });
  if (unread != list.end()) state.preview_message(unread->representative);
}

// Every visible message goes to Trash in the local store only, stays selected, and
// the confirmation for deleting them for good opens.
void trash_visible_and_confirm(MailState& state) {
  // The ids are gathered before any move, so the moves do not run while the list they change is
  // being walked.
  std::vector<message::MessageId> visible;
  for (const state::ListItem& item : state.visible_list()) visible.push_back(item.representative);
  for (const message::MessageId& id : visible) state.store.move_to(id, message::FolderKind::Trash);
  state.bulk_mode = true;
  state.bulk_selection = visible;
  state.queue(state::effect::ConfirmPurge{});
}

void reply_to_first(MailState& state) {
  const auto& list = state.visible_list();
  // An empty list queues no reply.
  if (!list.empty()) state.queue(state::effect::Reply{list.front().representative});
}

// The sample reply the composer scenes open on, to the latest word on the launch plan.
constexpr std::string_view launch_plan_latest = "sample-launch-plan-latest@orvo.example";

// One block of a rich body, with its block format (a paragraph when none).
struct RichLine {
  std::optional<editor::Format> format;
  std::string_view text;
};

// Five blocks: a heading, a paragraph, two bulleted items and a closing paragraph.
constexpr RichLine sample_reply_body[] = {
    {editor::Format::Heading1, "Launch sequencing"},
    {std::nullopt,
     "Thanks, Mira \u2014 the Tuesday freeze works for me, and the preview date holds. This is the order I would "
     "follow:"},
    {editor::Format::BulletedList, "Beta to the design group on Wednesday"},
    {editor::Format::BulletedList, "Public preview next Tuesday"},
    {std::nullopt, "I\u2019ll check the Gantt against this before the standup."},
};

constexpr editor::Format block_formats[] = {editor::Format::Heading1, editor::Format::Heading2,
                                            editor::Format::BulletedList, editor::Format::NumberedList,
                                            editor::Format::Quote};

// Writes `lines` into the editor as a user would: a new block, its format, its text.
void write_rich(editor::RichEditor& editor, std::span<const RichLine> lines) {
  editor.set_text("");
  for (const RichLine& line : lines) {
    // A newline goes between blocks, never before the first, found by comparing the element's
    // address with the span's start.
    if (&line != lines.data()) editor.paste("\n");
    for (const editor::Format format : block_formats) {
      // A format is applied only where its active state differs from the one the line wants, so
      // each new block ends with just the line's format: after a bulleted line, a plain line
      // applies BulletedList once more to leave the list.
      if (editor.is_active(format) != (line.format == format)) editor.apply(format);
    }
    editor.paste(line.text);
  }
}

void open_sample_reply(MailApp& app) {
  MailState& state = app.state();
  const auto source = std::ranges::find_if(state.store.order(), [&](const message::MessageId& id) {
    return state.store.find(id)->message_id == launch_plan_latest;
  });
  // Without the launch-plan message the scene opens no composer.
  if (source == state.store.order().end()) return;
  state.queue(state::effect::Reply{*source});
  // Draining runs the Reply effect, so the composer exists before its body is written.
  app.drain_effects();
  // Rich mode is set first, so the formats below land in the rich editor.
  app.composer().set_plain_text(false);
  write_rich(app.composer().body().rich_editor(), sample_reply_body);
}

void open_menu_on_selection(MailState& state) {
  // The menu opens only with a selected message, and at a fixed point.
  if (state.selected) state.queue(state::effect::ContextMenu{*state.selected, 790, 206});
}

// A new account with its name and address typed, looked up as when the user moves on.
void add_account(setup::SetupSheet& sheet, std::string_view address, setup::SetupField focus) {
  sheet.open_for_adding();
  sheet.set_text(setup::SetupField::DisplayName, "Mira Quell");
  sheet.set_text(setup::SetupField::Email, std::string(address));
  sheet.look_up_address();
  sheet.set_focus(focus);
}

}  // namespace

void apply_scene_setup(MailApp& app, std::string_view scene) {
  MailState& state = app.state();
  // Each branch changes only what its scene needs; the narrow scenes also ask for a snap, and the
  // drawer opens only when the shell has a sidebar.
  if (scene == "narrow_detail") {
    app.shell().set_detail_shown(true);
    app.request_snap();
  } else if (scene == "narrow_drawer") {
    if (app.shell().has_sidebar()) app.shell().set_sidebar_state(orvo::ui::NavShell::SidebarState::Open);
    app.request_snap();
  } else if (scene == "html_mail") {
    open_newsletter(state);
  } else if (scene == "search") {
    state.set_search_query("spatial");
    state.repair_selection();
  } else if (scene == "preview") {
    preview_first_unread(state);
  } else if (scene == "bulk") {
    state::select_all_visible(state);
  } else if (scene == "bulk_purge_confirmation") {
    trash_visible_and_confirm(state);
  } else if (scene == "compose" || scene == "compose_narrow") {
    open_sample_reply(app);
  } else if (scene == "reply") {
    reply_to_first(state);
  } else if (scene == "context_menu") {
    open_menu_on_selection(state);
  } else if (scene == "loading") {
    app.show_sync_running();
    state.set_status("Syncing Inbox\u2026", state::StatusKind::Progress);
  } else if (scene == "empty") {
    // The empty scene drops every message and the selection that would point at one.
    state.store.clear();
    state.selected.reset();
  } else if (scene == "setup" || scene == "setup_narrow") {
    state.queue(state::effect::OpenSetup{.edit = true, .account = state.current_account});
  } else if (scene == "setup_add") {
    add_account(app.setup_sheet(), "mira.quell@fastmail.com", setup::SetupField::ImapHost);
  } else if (scene == "setup_oauth") {
    add_account(app.setup_sheet(), "mira.quell@gmail.com", setup::SetupField::Email);
  } else if (scene == "error") {
    // Same as setup_add, with an error then shown on the sheet.
    add_account(app.setup_sheet(), "mira.quell@fastmail.com", setup::SetupField::ImapHost);
    app.setup_sheet().show_error("Couldn’t connect to IMAP. Check the server, port, and TLS settings, then try again.");
  } else if (scene == "offline") {
    state.set_status("You\u2019re offline \u00b7 Showing downloaded mail", state::StatusKind::Unavailable);
  }
  // Drains once for every branch, unknown names included, so effects queued above run before the
  // caller gets the app.
  app.drain_effects();
}

}  // namespace mail::app
