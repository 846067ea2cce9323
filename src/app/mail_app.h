#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "actions/invoke_operation.h"
#include "app/context_menu.h"
#include "app/global_shortcuts.h"
#include "app/keyboard_focus.h"
#include "app/mail_session.h"
#include "app/purge_confirmation.h"
#include "app/shortcut_reference.h"
#include "app/status_expiry.h"
#include "compose/attach_picker.h"
#include "compose/attachment_save.h"
#include "compose/composer.h"
#include "pane/composer_view.h"
#include "pane/pane.h"
#include "pane/setup_sheet_view.h"
#include "platform/actions/action_host.h"
#include "platform/storage/temp_folder.h"
#include "platform/ui/empty_state.h"
#include "platform/ui/nav_shell.h"
#include "platform/ui/theme.h"
#include "platform/ui/widget.h"
#include "setup/offline_setup.h"
#include "setup/setup_sheet.h"
#include "state/local_preferences.h"
#include "state/mail_state.h"
#include "state/search_catalog.h"

namespace mail::app {

// Where the program keeps its own small files: the configuration root, a scene's
// private temporary folder (owned here, so it goes when the window goes), or nowhere.
struct LocalStateLocation {
  std::optional<std::filesystem::path> folder;
  std::optional<orvo::storage::TempFolder> scratch;

  static LocalStateLocation none() { return {}; }
  static LocalStateLocation at(std::filesystem::path folder) { return {std::move(folder), std::nullopt}; }
  static LocalStateLocation owned(orvo::storage::TempFolder scratch);
};

// The root widget: the three panes in the collapsing shell, or the welcome screen
// while no account is configured, with the overlays above them. Each update lets the
// session bring in what the engine reported, carries out what the state asked for
// and keeps the status line.
class MailApp final : public orvo::ui::Widget,
                      public orvo::actions::ActionHost,
                      private ShortcutHost,
                      private actions::OperationHost {
 public:
  // A window built for a start scene has no engine, and its setup sheet stays off
  // the network.
  MailApp(std::shared_ptr<state::MailState> state, LocalStateLocation location,
          std::optional<engine::EngineHandle> engine,
          setup::SetupServices setup_services = setup::offline_setup_services());

  [[nodiscard]] state::MailState& state() { return *state_; }
  [[nodiscard]] orvo::ui::NavShell& shell() { return *shell_; }
  [[nodiscard]] state::ComposeFormat compose_format() const { return compose_format_; }
  [[nodiscard]] const std::optional<std::filesystem::path>& local_state_folder() const { return location_.folder; }
  [[nodiscard]] bool busy() const { return session_.engine().busy() || sync_shown_running_; }
  [[nodiscard]] const std::optional<ContextMenu>& context_menu() const { return context_menu_; }
  [[nodiscard]] bool purge_confirmation_open() const { return purge_confirmation_.has_value(); }
  [[nodiscard]] bool shortcut_reference_open() const { return shortcut_reference_.has_value(); }
  [[nodiscard]] setup::SetupSheet& setup_sheet() { return setup_; }
  [[nodiscard]] compose::Composer& composer() { return composer_; }
  // The Drafts message the composer continues or last saved.
  [[nodiscard]] const std::optional<message::MessageId>& edited_draft() const { return edited_draft_; }
  [[nodiscard]] const orvo::storage::Document& document() const { return session_.document(); }
  // The control with the keyboard focus, while it is shown.
  [[nodiscard]] std::optional<FocusStop> focused_control() const;
  [[nodiscard]] const state::MailSearchCatalog& search_catalog() const { return search_catalog_; }

  // The next layout pass finishes the shell's transitions at once.
  void request_snap() { snap_requested_ = true; }
  // Shows a synchronisation as running without an engine (a start scene).
  void show_sync_running() { sync_shown_running_ = true; }
  // Carries out and forgets every effect the state queued, in order.
  void drain_effects();
  // Asks the engine for the current folder again; false without an account or engine.
  bool refresh_current_folder();

  void sync(const orvo::ui::FrameContext& context) override;
  orvo::ui::NodeId build_layout(orvo::ui::LayoutTree& tree, const orvo::ui::FrameContext& context) override;
  void apply_layout(const orvo::ui::LayoutTree& tree, orvo::ui::NodeId node, orvo::ui::Point parent_origin) override;
  void draw(orvo::ui::Canvas& canvas) override;
  orvo::ui::EventOutcome handle_event(const orvo::ui::Event& event, const orvo::ui::FrameContext& context) override;
  [[nodiscard]] std::optional<std::string> tooltip_at(orvo::ui::Point point) const override;
  [[nodiscard]] bool accepts_text_input() const override;
  [[nodiscard]] std::optional<orvo::ui::AccessNode> accessibility() const override;
  bool perform_semantic_action(const orvo::ui::SemanticAction& action, const orvo::ui::FrameContext& context) override;
  [[nodiscard]] bool needs_idle_sync() const override {
    return session_.engine().busy() || attachment_save_.has_value() || attach_picker_.has_value() ||
           setup_.verifying() || setup_.discovering();
  }
  [[nodiscard]] bool needs_animation_frame() const override;
  [[nodiscard]] std::optional<orvo::ui::Instant> next_wake() const override;
  [[nodiscard]] bool is_dirty() const override;
  void clear_dirty() override;
  [[nodiscard]] std::string_view type_name() const override { return "MailApp"; }

  // Published actions: the resource tree, and what other programs invoke.
  [[nodiscard]] orvo::actions::Resource action_resources() const override;
  [[nodiscard]] std::optional<orvo::actions::Resource> resolve_resource(std::string_view id) const override;
  orvo::actions::Invocation invoke(const orvo::actions::EncodedAction& action,
                                   const orvo::actions::ActionContext& context,
                                   const orvo::actions::ActionRegistry& registry) override;
  std::optional<orvo::actions::ActionResult> collect(orvo::actions::PendingOperation operation) override;
  void cancel(orvo::actions::PendingOperation operation) override;

 private:
  // Long operations started by an invoked action, and how they ended.
  struct RefreshOperation {
    orvo::actions::PendingOperation operation;
    engine::RequestId request;
  };
  struct SaveOperation {
    orvo::actions::PendingOperation operation;
    std::optional<compose::SaveOutcome> outcome;
  };

  // OperationHost
  [[nodiscard]] bool operation_running() const override;
  [[nodiscard]] bool has_engine() const override { return session_.engine().has_engine(); }
  std::expected<orvo::actions::PendingOperation, std::string> start_attachment_save(const message::MessageId& id,
                                                                                    std::size_t index) override;
  std::optional<orvo::actions::PendingOperation> start_refresh() override;
  void reveal_draft() override;
  std::expected<void, std::string> prepare_invitation(
      const actions::operation::PrepareCalendarInvitation& invitation) override;
  orvo::actions::PendingOperation next_operation() { return {next_operation_id_++}; }

  // ShortcutHost
  void open_shortcut_reference() override;
  void refresh() override { refresh_current_folder(); }

  [[nodiscard]] bool welcome_shown() const { return state_->accounts.empty(); }
  [[nodiscard]] setup::SetupHost setup_host() { return {*state_, location_.folder, has_engine()}; }
  void open_setup(const state::effect::OpenSetup& open);
  void poll_setup();
  void update_layout_mirror();
  [[nodiscard]] const std::optional<std::string>& storage_warning() const;
  void show_storage_warning();
  void apply_effect(state::UiEffect& effect);
  std::expected<void, std::string> begin_attachment_save(const message::MessageId& id, std::size_t index);
  void poll_attachment_save();
  // The composer: what opens it, what its buttons ask of the window, and how a send ends.
  void compose_new();
  void compose_from(const message::MessageId& id, compose::ComposerFill (*fill)(const message::MessageRecord&));
  void reply_all(const message::MessageId& id);
  void edit_draft(const message::MessageId& id);
  orvo::ui::EventOutcome handle_composer_event(const orvo::ui::Event& event, const orvo::ui::FrameContext& context);
  void run_composer_command(pane::ComposerCommand command);
  void send_composed();
  void save_composed_draft();
  void attach_file();
  void poll_attach_picker();
  void finish_send();
  [[nodiscard]] orvo::storage::BlobStore attachment_store() const;
  // Saves the composer's format as the preference when it changed.
  void follow_compose_format();
  void open_purge_confirmation();
  void confirm_purge();
  void choose_menu_item(std::size_t index);
  [[nodiscard]] std::string view_label() const;
  [[nodiscard]] std::vector<const pane::Pane*> visible_panes() const;
  [[nodiscard]] std::vector<orvo::ui::AccessNode> pane_nodes() const;
  void draw_tooltip(orvo::ui::Canvas& canvas) const;

  // Input, in the order the layers take it.
  orvo::ui::EventOutcome route_event(const orvo::ui::Event& event, const orvo::ui::FrameContext& context);
  orvo::ui::EventOutcome handle_menu_event(const orvo::ui::Event& event);
  orvo::ui::EventOutcome handle_welcome_event(const orvo::ui::Event& event, const orvo::ui::FrameContext& context);

  // Keyboard focus: Tab and Shift+Tab move it over the shown controls, Enter and
  // Space click the focused one.
  [[nodiscard]] std::vector<FocusStop> focus_stops() const;
  bool handle_focus_key(const orvo::ui::KeyPress& key, const orvo::ui::FrameContext& context);
  void move_focus(bool backwards);
  void click_focused(const FocusStop& stop, const orvo::ui::FrameContext& context);
  void follow_search_focus();
  void draw_focus_ring(orvo::ui::Canvas& canvas);

  // Semantic actions, by the prefix of their id.
  bool perform_routed_action(const orvo::ui::SemanticAction& action);
  bool perform_menu_action(const orvo::ui::SemanticAction& action);
  bool perform_purge_action(const orvo::ui::SemanticAction& action);
  bool perform_account_action(const orvo::ui::SemanticAction& action);
  bool perform_account_settings_action(const orvo::ui::SemanticAction& action);
  bool perform_folder_action(const orvo::ui::SemanticAction& action);
  bool perform_bulk_action(const orvo::ui::SemanticAction& action);
  bool perform_message_action(const orvo::ui::SemanticAction& action);
  bool perform_reader_action(const orvo::ui::SemanticAction& action);
  bool perform_setup_action(const orvo::ui::SemanticAction& action);
  bool perform_compose_action(const orvo::ui::SemanticAction& action);

  std::shared_ptr<state::MailState> state_;
  orvo::ui::Theme theme_;
  std::unique_ptr<orvo::ui::NavShell> shell_;
  pane::Pane* sidebar_;
  pane::Pane* list_;
  pane::Pane* reader_;
  orvo::ui::EmptyState welcome_;
  LocalStateLocation location_;
  state::ComposeFormat compose_format_;
  state::ComposeFormat saved_format_;  // as the preferences file last took it
  MailSession session_;
  StatusExpiry status_expiry_;
  state::MailSearchCatalog search_catalog_;

  KeyboardFocus focus_;
  std::optional<ContextMenu> context_menu_;
  std::optional<PurgeConfirmation> purge_confirmation_;
  std::optional<ShortcutReference> shortcut_reference_;
  setup::SetupSheet setup_;
  pane::SetupSheetView setup_view_;
  compose::Composer composer_;
  pane::ComposerView composer_view_;
  std::optional<message::MessageId> edited_draft_;
  std::optional<compose::AttachSlot> attach_picker_;
  // The send the engine has not answered yet, with the Sent message it files and
  // the Drafts message it was written from.
  struct PendingSend {
    message::MessageRecord sent;
    std::optional<message::MessageId> draft;
  };
  std::optional<PendingSend> pending_send_;
  std::optional<compose::SaveStart> attachment_save_;  // the save picker is open
  std::optional<RefreshOperation> refresh_operation_;
  std::optional<SaveOperation> save_operation_;
  std::uint64_t next_operation_id_ = 1;

  orvo::ui::Size window_;
  double text_scale_ = 1;
  orvo::ui::NodeId content_node_ = 0;
  std::optional<orvo::ui::Instant> tooltip_due_;  // when the resting pointer shows its tooltip
  bool snap_requested_ = false;
  bool sync_shown_running_ = false;
  bool dirty_ = true;
};

}  // namespace mail::app
