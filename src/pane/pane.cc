/*
 * Implements one window pane as a widget that hands its drawing and behaviour to a per-kind
 * PaneContent. The content is chosen once in the constructor. The layout, draw and event calls
 * record the rectangle, text scale and text renderer, then rebuild the click regions from the
 * current state. These feed a fresh PaneFrame for each operation, so the content and regions
 * always reflect the shared state at that moment.
 */
#include "pane/pane.h"

#include <algorithm>

#include "pane/list_pane.h"
#include "pane/reader_pane.h"
#include "pane/sidebar_pane.h"

namespace mail::pane {
namespace {

std::unique_ptr<PaneContent> content_for(PaneKind kind) {
  switch (kind) {
    case PaneKind::Sidebar: return std::make_unique<SidebarPane>();
    case PaneKind::List: return std::make_unique<ListPane>();
    case PaneKind::Reader: return std::make_unique<ReaderPane>();
  }
  return nullptr;
}

}  // namespace

std::string_view type_name(PaneKind kind) {
  switch (kind) {
    case PaneKind::Sidebar: return "MailSidebar";
    case PaneKind::List: return "MailList";
    case PaneKind::Reader: return "MailReader";
  }
  // Kind values outside the enumerators fall back to the list's names.
  return "MailList";
}

std::string_view identifier(PaneKind kind) {
  switch (kind) {
    case PaneKind::Sidebar: return "mail_sidebar";
    case PaneKind::List: return "mail_list";
    case PaneKind::Reader: return "mail_reader";
  }
  return "mail_list";
}

Pane::Pane(PaneKind kind, std::shared_ptr<state::MailState> state, const orvo::ui::Theme& theme)
    : kind_(kind), state_(std::move(state)), theme_(theme), content_(content_for(kind)) {}

// The scale is clamped, so a text scale of 6 becomes 4. `now` is read from the clock on every
// call.
PaneFrame Pane::frame() const {
  return PaneFrame{.state = *state_,
                   .theme = theme_,
                   .rect = rect_,
                   .scale = std::clamp(text_scale_, 0.5, 4.0),
                   .now = orvo::ui::Clock::now(),
                   .text = text_};
}

// Regions are rebuilt from scratch, so none survive a state change.
void Pane::rebuild_regions() {
  hits_.clear();
  content_->add_regions(frame(), hits_);
}

void Pane::sync(const orvo::ui::FrameContext& context) { content_->sync(context); }

orvo::ui::NodeId Pane::build_layout(orvo::ui::LayoutTree& tree, const orvo::ui::FrameContext& context) {
  // The scale and renderer are kept for later frame() calls. The leaf fills its parent.
  text_scale_ = context.text_scale;
  text_ = &context.text;
  return tree.add_leaf({.width = orvo::ui::Dimension::percent(100), .height = orvo::ui::Dimension::percent(100)});
}

void Pane::apply_layout(const orvo::ui::LayoutTree& tree, orvo::ui::NodeId node, orvo::ui::Point parent_origin) {
  // The layout rectangle is relative to the parent and is moved by the parent's origin.
  rect_ = tree.layout(node).translated(parent_origin.x, parent_origin.y);
  rebuild_regions();
}

void Pane::draw(orvo::ui::Canvas& canvas) {
  text_ = &canvas.text();
  // Regions are rebuilt before drawing, so the content draws against regions that match the
  // current state.
  rebuild_regions();
  const PaneFrame now = frame();
  content_->draw(canvas, now, hits_);
  // The scrollbar is painted after the content, so it lies on top.
  if (const orvo::ui::ScrollArea* area = content_->scroll_area()) area->paint_scrollbar(canvas, theme_, now.now);
}

orvo::ui::EventOutcome Pane::handle_event(const orvo::ui::Event& event, const orvo::ui::FrameContext& context) {
  text_ = &context.text;
  // Regions are rebuilt before the event is dispatched, so a hit is tested against the current
  // state, not the last draw.
  rebuild_regions();
  return content_->handle_event(event, frame(), hits_, context);
}

bool Pane::needs_animation_frame() const {
  const orvo::ui::ScrollArea* area = content_->scroll_area();
  return area != nullptr && area->needs_animation_frame(orvo::ui::Clock::now());
}

std::optional<orvo::ui::Instant> Pane::next_wake() const {
  const orvo::ui::ScrollArea* area = content_->scroll_area();
  return area != nullptr ? area->next_wake(orvo::ui::Clock::now()) : std::nullopt;
}

std::optional<std::string> Pane::tooltip_at(orvo::ui::Point point) const {
  // The content's own tooltip wins. Otherwise the text comes from the region under the point, from
  // the regions as last rebuilt.
  if (auto own = content_->own_tooltip(point, frame())) return own;
  const PaneHit* hit = hit_at(hits_, point);
  if (hit == nullptr) return std::nullopt;
  return tooltip_text(*hit, *state_);
}

std::optional<orvo::ui::AccessNode> Pane::accessibility() const {
  orvo::ui::AccessNode node = content_->accessibility(frame());
  // The content's node gets the pane's rectangle as its bounds.
  node.bounds = rect_;
  return node;
}

}  // namespace mail::pane
