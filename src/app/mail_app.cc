/*
 * Builds and renders the mail window's root widget. The constructor puts the sidebar, list and
 * reader panes into a collapsing navigation shell. Each frame then runs build_layout, apply_layout
 * and draw in that order. While the state has no accounts, the welcome screen takes the shell's
 * place in layout, drawing and accessibility, and no tooltips show. apply_layout copies the
 * shell's compact, reader and sidebar flags into the state's layout mirror, which view_label and
 * visible_panes read to describe what is on screen. Overlays are drawn after the content, and
 * while one is open pane tooltips are suppressed.
 */
#include "app/mail_app.h"

#include <algorithm>
#include <utility>

#include "app/status_tone.h"
#include "platform/ui/toast.h"
#include "platform/ui/tooltip.h"

namespace mail::app {

using orvo::ui::AccessNode;
using orvo::ui::AccessRole;
using orvo::ui::NavShell;

namespace {

// Window width in points below which the shell collapses. build_layout multiplies it by the text
// scale, so at text scale 1.5 the shell collapses below 1290 points.
constexpr double compact_breakpoint = 860;
// The same 260 to 340 point range serves both the docked sidebar and the compact drawer.
constexpr NavShell::WidthRange sidebar_widths{260, 340};
// How soon an idle window shows what another program changed in the mail document.
constexpr std::chrono::seconds document_check_interval{2};

const char* const welcome_title = "Welcome to Mail";
const char* const welcome_body = "Add your email account to start reading and sending mail.";
const char* const add_account_label = "Add account";
// perform_routed_action answers this id by queueing an OpenSetup effect for a new account.
const char* const add_account_action = "mail.add-account";

}  // namespace

// The path is read before the TempFolder is moved into the location, since `scratch` is left
// moved-from afterwards.
LocalStateLocation LocalStateLocation::owned(orvo::storage::TempFolder scratch) {
  LocalStateLocation location;
  location.folder = scratch.path();
  location.scratch = std::move(scratch);
  return location;
}

// Members are initialised in their declaration order, which the fields here rely on: welcome_
// reads state_ and theme_, compose_format_ reads location_.folder, and session_ reads state_. All
// of these are declared earlier. The welcome body shows the accounts storage warning when there is
// one, or else the default invitation. saved_format_ starts equal to compose_format_.
MailApp::MailApp(std::shared_ptr<state::MailState> state, LocalStateLocation location,
                 std::optional<engine::EngineHandle> engine, setup::SetupServices setup_services)
    : state_(std::move(state)),
      theme_(orvo::ui::Theme::dark()),
      welcome_(theme_, orvo::ui::Icon::Mail, welcome_title, state_->storage_warnings.accounts.value_or(welcome_body),
               orvo::ui::EmptyState::Action{add_account_label, add_account_action}),
      location_(std::move(location)),
      compose_format_(state::load_compose_format(location_.folder)),
      saved_format_(compose_format_),
      session_(std::move(engine), location_.folder, *state_),
      setup_(std::move(setup_services)),
      setup_view_(theme_),
      composer_(theme_),
      composer_view_(theme_) {
  // The shell takes the unique_ptrs. The raw pointers are kept so that visible_panes can name each
  // pane.
  auto sidebar = std::make_unique<pane::Pane>(pane::PaneKind::Sidebar, state_, theme_);
  auto list = std::make_unique<pane::Pane>(pane::PaneKind::List, state_, theme_);
  auto reader = std::make_unique<pane::Pane>(pane::PaneKind::Reader, state_, theme_);
  sidebar_ = sidebar.get();
  list_ = list.get();
  reader_ = reader.get();
  shell_ = std::make_unique<NavShell>(theme_, std::move(list), std::move(reader));
  shell_->with_sidebar(std::move(sidebar));
  shell_->set_compact_breakpoint(compact_breakpoint);
  shell_->set_docked_sidebar_widths(sidebar_widths);
  shell_->set_drawer_widths(sidebar_widths);
  composer_.set_plain_text(compose_format_ == state::ComposeFormat::PlainText);
}

orvo::ui::NodeId MailApp::build_layout(orvo::ui::LayoutTree& tree, const orvo::ui::FrameContext& context) {
  // The theme is rebuilt only when the clamped scale differs from the current one, so an unchanged
  // text scale keeps the same theme object.
  const double scale = std::clamp(context.text_scale, 0.5, 4.0);
  if (theme_.scale != scale) theme_ = orvo::ui::Theme::dark(scale);
  window_ = context.window;
  text_scale_ = context.text_scale;
  // The breakpoint uses the unclamped text scale, with a floor of 1 point; a text scale of 2 moves
  // the collapse to 1720 points.
  shell_->set_compact_breakpoint(std::max(compact_breakpoint * context.text_scale, 1.0));
  // apply_layout lays out content_node_ with whichever of welcome_ or shell_ welcome_shown picks
  // then. It relies on that choice matching the one made here.
  content_node_ = welcome_shown() ? welcome_.build_layout(tree, context) : shell_->build_layout(tree, context);
  // The composer is placed here with the frame's text measurer, and draw places it again with the
  // canvas's.
  if (composer_.is_open()) composer_view_.place(composer_, window_, theme_.scale, context.text);
  // The root node covers the whole window and holds only the content node; the overlay views place
  // themselves outside the tree.
  return tree.add_node({.width = orvo::ui::Dimension::points(window_.width),
                        .height = orvo::ui::Dimension::points(window_.height)},
                       {content_node_});
}

void MailApp::apply_layout(const orvo::ui::LayoutTree& tree, orvo::ui::NodeId node, orvo::ui::Point parent_origin) {
  const orvo::ui::Rect root = tree.layout(node).translated(parent_origin.x, parent_origin.y);
  if (welcome_shown()) {
    welcome_.apply_layout(tree, content_node_, root.origin());
    return;
  }
  shell_->apply_layout(tree, content_node_, root.origin());
  update_layout_mirror();
  // A requested snap finishes the shell's transitions and lays the shell out again, so this frame
  // already shows the settled layout. The mirror is refreshed once more because snapping can
  // change what the shell shows.
  if (snap_requested_) {
    snap_requested_ = false;
    shell_->snap();
    update_layout_mirror();
    shell_->apply_layout(tree, content_node_, root.origin());
  }
  // A control rectangle with zero width or height is stored as none.
  const orvo::ui::Rect control = shell_->control_rect();
  state_->layout.shell_control_rect =
      control.width() > 0 && control.height() > 0 ? std::optional(control) : std::nullopt;
}

void MailApp::update_layout_mirror() {
  state::LayoutMirror& mirror = state_->layout;
  mirror.compact = shell_->is_compact();
  mirror.reader_shown = shell_->has_detail() && shell_->detail_shown();
  mirror.sidebar_shown = shell_->sidebar_visible();
}

// Paints back to front: content, composer, setup sheet, context menu, purge confirmation, shortcut
// reference, tooltip, and the status toast last, on top.
void MailApp::draw(orvo::ui::Canvas& canvas) {
  const orvo::ui::Rect window = orvo::ui::Rect::from_origin_size({}, window_);
  if (welcome_shown()) {
    canvas.fill_rect(window, theme_.colors.window);
    welcome_.draw(canvas);
  } else {
    shell_->draw(canvas);
    // The focus ring stays hidden while the setup sheet or the composer covers the shell.
    if (!setup_.is_open() && !composer_.is_open()) draw_focus_ring(canvas);
  }
  if (composer_.is_open()) {
    composer_view_.place(composer_, window_, theme_.scale, canvas.text());
    composer_view_.draw(canvas, composer_, state_->pointer);
  }
  if (setup_.is_open()) {
    setup_view_.place(setup_, window_, theme_.scale, canvas.text());
    setup_view_.draw(canvas, setup_, state_->pointer, orvo::ui::Clock::now());
  }
  if (context_menu_) context_menu_->draw(canvas, theme_, *state_, window_, text_scale_);
  if (purge_confirmation_) purge_confirmation_->draw(canvas, theme_, window_);
  if (shortcut_reference_) {
    shortcut_reference_->draw(canvas, theme_, window_, std::clamp(text_scale_, 0.5, 4.0), orvo::ui::Clock::now());
  }
  draw_tooltip(canvas);
  if (state_->status) {
    orvo::ui::toast::paint_transient(canvas, window, *state_->status, status_tone(state_->status_kind), theme_);
  }
}

void MailApp::draw_tooltip(orvo::ui::Canvas& canvas) const {
  // Nothing shows until the resting pointer reaches tooltip_due_.
  if (!tooltip_due_ || orvo::ui::Clock::now() < *tooltip_due_) return;
  if (const auto text = tooltip_at(state_->pointer)) {
    orvo::ui::paint_tooltip(canvas, orvo::ui::Rect::from_origin_size({}, window_), state_->pointer, *text, theme_);
  }
}

std::optional<std::string> MailApp::tooltip_at(orvo::ui::Point point) const {
  // The welcome screen or any open overlay suppresses pane tooltips, so a tooltip never draws over
  // a modal layer.
  if (welcome_shown() || setup_.is_open() || composer_.is_open() || context_menu_ || purge_confirmation_ ||
      shortcut_reference_) {
    return std::nullopt;
  }
  return shell_->tooltip_at(point);
}

bool MailApp::accepts_text_input() const {
  // While the composer is open, only the composer decides: it takes text while one of its fields
  // has the focus or its link prompt is up.
  if (composer_.is_open()) return composer_.focus() != compose::ComposerFocus::None || composer_.link_prompt();
  if (setup_.is_open()) return setup_.focus().has_value();
  return !welcome_shown() && shell_->accepts_text_input();
}

std::string MailApp::view_label() const {
  // Reads the layout mirror from the last apply_layout. A wide window shows all three panes; a
  // compact one shows a single view, and the drawer outranks the reader.
  if (!state_->layout.compact) return "folders, message list, and reading pane";
  if (shell_->drawer_open()) return "folder drawer";
  if (state_->layout.reader_shown) return "reading pane";
  return "message list";
}

std::vector<const pane::Pane*> MailApp::visible_panes() const {
  const state::LayoutMirror& layout = state_->layout;
  // In compact mode exactly one pane is reported: the sidebar while the drawer is open, otherwise
  // the reader if it is shown, otherwise the list. For example, compact with the reader shown and
  // the drawer closed gives only the reader. In wide mode the list and reader are always included
  // and the sidebar follows the mirror.
  const bool drawer = layout.compact && shell_->drawer_open();
  const bool sidebar_visible = layout.compact ? drawer : layout.sidebar_shown;
  const bool list_visible = !layout.compact || (!drawer && !layout.reader_shown);
  const bool reader_visible = !layout.compact || (layout.reader_shown && !drawer);
  std::vector<const pane::Pane*> panes;
  for (const auto& [pane, visible] : {std::pair{sidebar_, sidebar_visible}, std::pair{list_, list_visible},
                                      std::pair{reader_, reader_visible}}) {
    if (visible) panes.push_back(pane);
  }
  return panes;
}

std::vector<AccessNode> MailApp::pane_nodes() const {
  std::vector<AccessNode> nodes;
  for (const pane::Pane* pane : visible_panes()) {
    // Panes that report no accessibility node are skipped.
    if (auto node = pane->accessibility()) nodes.push_back(std::move(*node));
  }
  return nodes;
}

std::optional<AccessNode> MailApp::accessibility() const {
  AccessNode root{.role = AccessRole::Window, .label = "Mail"};
  // On the welcome screen the tree holds only the welcome node and, if open, the setup sheet. It
  // has no view label, status or panes.
  if (welcome_shown()) {
    if (auto welcome = welcome_.accessibility()) root.children.push_back(std::move(*welcome));
    if (setup_.is_open()) root.children.push_back(setup_view_.accessibility(setup_));
    return root;
  }
  root.value = "Current view: " + view_label();
  if (busy()) root.children.push_back({.role = AccessRole::Status, .label = "Syncing mail"});
  if (state_->status) root.children.push_back({.role = AccessRole::Status, .label = *state_->status});
  // The storage warning is added only when its text differs from the status, so the same message
  // is not announced twice.
  if (const auto& warning = storage_warning(); warning && warning != state_->status) {
    root.children.push_back({.role = AccessRole::Status, .label = *warning});
  }
  std::ranges::move(pane_nodes(), std::back_inserter(root.children));
  if (setup_.is_open()) root.children.push_back(setup_view_.accessibility(setup_));
  if (composer_.is_open()) root.children.push_back(composer_view_.accessibility(composer_));
  if (context_menu_) root.children.push_back(context_menu_->accessibility(*state_));
  if (purge_confirmation_) root.children.push_back(purge_confirmation_->accessibility());
  if (shortcut_reference_) root.children.push_back(shortcut_reference_->accessibility());
  return root;
}

// The welcome screen tells of an unreadable account file itself.
const std::optional<std::string>& MailApp::storage_warning() const {
  // Returns the document warning when there is one. Otherwise it returns nothing on the welcome
  // screen and the accounts warning elsewhere. The result refers into the shared state.
  const state::StorageWarnings& warnings = state_->storage_warnings;
  return warnings.document || welcome_shown() ? warnings.document : warnings.accounts;
}

bool MailApp::needs_animation_frame() const {
  const orvo::ui::Instant now = orvo::ui::Clock::now();
  if (shortcut_reference_ && shortcut_reference_->needs_animation_frame(now)) return true;
  if (setup_.is_open() && setup_view_.needs_animation_frame(now)) return true;
  return !welcome_shown() && shell_->needs_animation_frame();
}

// The earliest of: the status expiry, the tooltip of a resting pointer, a scrollbar
// that starts to fade, the next frame while requests are pending, so that results
// show within a frame, and the next look at the mail document in a real run.
std::optional<orvo::ui::Instant> MailApp::next_wake() const {
  // Each candidate can only lower `earliest`. With no candidates the result is none, and the
  // window sets no wake time.
  const orvo::ui::Instant now = orvo::ui::Clock::now();
  std::optional<orvo::ui::Instant> earliest;
  auto consider = [&](std::optional<orvo::ui::Instant> instant) {
    if (instant && (!earliest || *instant < *earliest)) earliest = instant;
  };
  consider(status_expiry_.deadline());
  // A tooltip that is already due is skipped, since draw shows it without waiting.
  if (tooltip_due_ && now < *tooltip_due_) consider(tooltip_due_);
  if (!welcome_shown()) consider(shell_->next_wake());
  if (shortcut_reference_) consider(shortcut_reference_->next_wake(now));
  if (setup_.is_open()) consider(setup_view_.next_wake(now));
  // 16 ms is about one frame at 60 Hz, so busy work is polled every frame.
  if (session_.engine().busy() || attachment_save_ || attach_picker_) consider(now + std::chrono::milliseconds(16));
  // With an engine, the wake time is never more than two seconds away.
  if (has_engine()) consider(now + document_check_interval);
  return earliest;
}

// A redraw is needed when either the widget's own flag or the shared state's change flag is set;
// clear_dirty resets both.
bool MailApp::is_dirty() const { return dirty_ || state_->changed; }

void MailApp::clear_dirty() {
  dirty_ = false;
  state_->changed = false;
}

void MailApp::open_shortcut_reference() {
  // emplace replaces any open reference with a fresh one.
  shortcut_reference_.emplace();
  dirty_ = true;
}

}  // namespace mail::app
