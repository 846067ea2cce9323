#pragma once

#include "pane/pane_content.h"
#include "pane/sidebar_layout.h"

namespace mail::pane {

// The folder column: Compose, every account with its seven folders, Add account.
class SidebarPane final : public PaneContent {
 public:
  void add_regions(const PaneFrame& frame, std::vector<PaneHit>& hits) override;
  void draw(orvo::ui::Canvas& canvas, const PaneFrame& frame, const std::vector<PaneHit>& hits) override;
  orvo::ui::EventOutcome handle_event(const orvo::ui::Event& event, const PaneFrame& frame,
                                      const std::vector<PaneHit>& hits, const orvo::ui::FrameContext& context) override;
  [[nodiscard]] orvo::ui::AccessNode accessibility(const PaneFrame& frame) const override;
  [[nodiscard]] const orvo::ui::ScrollArea* scroll_area() const override { return &column_; }
  [[nodiscard]] std::optional<std::string> own_tooltip(orvo::ui::Point point, const PaneFrame& frame) const override;

 private:
  // The layout at the current offset, after fitting the offset to the column.
  SidebarLayout placed_layout(const PaneFrame& frame);

  orvo::ui::ScrollArea column_;
};

}  // namespace mail::pane
