#pragma once

#include <array>
#include <optional>

#include "platform/ui/modal_layout.h"
#include "platform/ui/text_renderer.h"
#include "setup/setup_control.h"
#include "setup/setup_field.h"

namespace mail::pane {

// What decides the sheet's shape besides the window: which controls it shows.
struct SetupSheetShape {
  bool editing = false;      // Remove is offered
  bool oauth = false;        // the sign-in button and its note stand where the password was
  bool error_shown = false;  // an error line above the buttons
  double primary_width = 0;  // the widest text the primary button may show, measured
  double oauth_width = 0;    // the sign-in button's text, measured
  double cancel_width = 0;
  double remove_width = 0;
};

// A text field: its label above it and its box.
struct FieldPlacement {
  orvo::ui::Point label;
  orvo::ui::Rect box;
};

// A TLS switch under its label, at the end of its server's row.
struct SwitchPlacement {
  orvo::ui::Point label;
  orvo::ui::Rect toggle;
};

// Where everything of the setup sheet lies in the window, for one scroll offset. The
// card sits in the window's middle; its content scrolls under `modal.content` when it
// is taller than the window allows.
struct SetupSheetLayout {
  orvo::ui::ModalLayout modal;
  double content_height = 0;
  bool two_columns = false;
  orvo::ui::Point heading;
  orvo::ui::Point subtitle;
  std::array<std::optional<FieldPlacement>, setup::field_count> fields;  // none for a hidden password
  orvo::ui::Point sign_in_label;
  orvo::ui::Rect auth_choice;
  std::optional<orvo::ui::Rect> oauth_button;
  std::optional<orvo::ui::Point> oauth_note;
  SwitchPlacement imap_tls;
  SwitchPlacement smtp_tls;
  orvo::ui::Point hint;
  std::optional<orvo::ui::Point> error;
  orvo::ui::Rect cancel;
  orvo::ui::Rect save;
  std::optional<orvo::ui::Rect> remove;

  // The control under `point`; only what shows inside the scrolled area counts.
  [[nodiscard]] std::optional<setup::SetupControl> control_at(orvo::ui::Point point) const;
  // Where `control` lies; none for controls the sheet does not show.
  [[nodiscard]] std::optional<orvo::ui::Rect> rect_of(setup::SetupControl control) const;
};

// `scale` is the text scale, clamped; every measure grows with it.
SetupSheetLayout layout_setup_sheet(orvo::ui::Size window, double scale, const SetupSheetShape& shape,
                                    double scroll_offset);

}  // namespace mail::pane
