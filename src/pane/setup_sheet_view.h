#pragma once

#include <array>
#include <optional>
#include <string>

#include "pane/setup_sheet_layout.h"
#include "platform/ui/access_node.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event.h"
#include "platform/ui/overlay_scrollbar.h"
#include "platform/ui/scroll_offset.h"
#include "platform/ui/text_input.h"
#include "platform/ui/theme.h"
#include "platform/ui/widget.h"
#include "setup/setup_sheet.h"

namespace mail::pane {

// The setup sheet on screen: a card over a dimmed window with the sheet's fields,
// choices and buttons. The sheet's state is the truth; the text inputs follow it, and
// what the user does reaches the sheet as its operations. While the sheet is open
// it takes every event.
class SetupSheetView {
 public:
  explicit SetupSheetView(const orvo::ui::Theme& theme);

  // Places the sheet in the window and brings the inputs in line with the sheet; a
  // field that has just taken the focus is scrolled into view.
  void place(const setup::SetupSheet& sheet, orvo::ui::Size window, double scale, const orvo::ui::TextRenderer& text);
  void draw(orvo::ui::Canvas& canvas, const setup::SetupSheet& sheet, orvo::ui::Point pointer, orvo::ui::Instant now);

  void handle_event(const orvo::ui::Event& event, const orvo::ui::FrameContext& context, setup::SetupSheet& sheet,
                    setup::SetupHost& host);
  // A control's action by its id; false for a control the sheet does not show or an
  // action it does not take.
  bool perform(const orvo::ui::SemanticAction& action, setup::SetupSheet& sheet, setup::SetupHost& host);
  [[nodiscard]] orvo::ui::AccessNode accessibility(const setup::SetupSheet& sheet) const;

  [[nodiscard]] const SetupSheetLayout& layout() const { return layout_; }
  [[nodiscard]] double scroll_offset() const { return scroll_.offset(); }
  [[nodiscard]] bool needs_animation_frame(orvo::ui::Instant now) const { return scrollbar_.fading(now); }
  [[nodiscard]] std::optional<orvo::ui::Instant> next_wake(orvo::ui::Instant now) const {
    return scrollbar_.fade_start(now);
  }

 private:
  [[nodiscard]] orvo::ui::TextInput& input(setup::SetupField field) { return inputs_[setup::index_of(field)]; }
  [[nodiscard]] SetupSheetShape shape(const setup::SetupSheet& sheet, const orvo::ui::TextRenderer& text) const;
  void follow(const setup::SetupSheet& sheet);
  void reveal_focus(const setup::SetupSheet& sheet);
  void type(const orvo::ui::Event& event, const orvo::ui::FrameContext& context, setup::SetupSheet& sheet);
  void press(const orvo::ui::PointerPress& press, const orvo::ui::FrameContext& context, setup::SetupSheet& sheet,
             setup::SetupHost& host);
  bool activate(setup::SetupButton button, setup::SetupSheet& sheet, setup::SetupHost& host);
  [[nodiscard]] std::string primary_label(const setup::SetupSheet& sheet) const;
  [[nodiscard]] std::string sign_in_label(const setup::SetupSheet& sheet) const;

  void draw_header(orvo::ui::Canvas& canvas, const setup::SetupSheet& sheet) const;
  void draw_fields(orvo::ui::Canvas& canvas, const setup::SetupSheet& sheet);
  void draw_choices(orvo::ui::Canvas& canvas, const setup::SetupSheet& sheet, orvo::ui::Point pointer) const;
  void draw_footer(orvo::ui::Canvas& canvas, const setup::SetupSheet& sheet, orvo::ui::Point pointer) const;

  const orvo::ui::Theme& theme_;
  std::array<orvo::ui::TextInput, setup::field_count> inputs_;
  orvo::ui::ScrollOffset scroll_;
  orvo::ui::OverlayScrollbar scrollbar_;
  SetupSheetLayout layout_;
  orvo::ui::Size window_;
  double scale_ = 1;
  std::optional<setup::SetupField> revealed_;  // the focused field last scrolled into view
};

// The wheel moves the sheet 40 units a line, or by its pixels divided by the scale.
orvo::ui::WheelSteps setup_sheet_wheel_steps(double scale);

}  // namespace mail::pane
