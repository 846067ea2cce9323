#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "compose/composer.h"
#include "editor/rich_editor.h"
#include "pane/composer_region.h"

namespace mail::pane {

inline constexpr std::string_view composer_id_prefix = "mail.compose:";

// A control of the composer that assistive technology and scripts reach by id.
struct ComposerControl {
  std::string_view id;  // after "mail.compose:"
  std::string_view label;
  ComposerRegionKind region;
  compose::ComposerFocus field = compose::ComposerFocus::None;  // for the text fields
};

// The text fields, To to the body.
std::span<const ComposerControl> composer_fields();
// The actions, in the order assistive technology lists them.
std::span<const ComposerControl> composer_actions();
// The field or action of the whole id "mail.compose:…".
std::optional<ComposerControl> composer_control(std::string_view id);
// The editor's formatting that a toolbar button applies; none for other regions.
std::optional<editor::Format> format_of(ComposerRegionKind region);
// What the label above or beside a field says.
std::string_view field_label_key(compose::ComposerFocus field);

}  // namespace mail::pane
