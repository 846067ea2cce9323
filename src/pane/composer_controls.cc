/*
 * Holds the composer's fixed tables of text fields and actions, each tying an id and a spoken
 * label to a region kind, and maps between ids, regions, formats and fields. composer_control
 * strips the "mail.compose:" prefix and looks through the fields first, then the actions. This
 * lets an id from assistive technology resolve to the same region kind that a pointer press would
 * hit. format_of and field_label_key are plain switches over regions and fields.
 */
#include "pane/composer_controls.h"

#include <algorithm>
#include <array>

namespace mail::pane {
namespace {

using compose::ComposerFocus;
using Kind = ComposerRegionKind;

// Each field carries its ComposerFocus. The view walks this order, To to the body, when it places
// the inputs and when it lists them for assistive technology.
constexpr std::array<ComposerControl, 5> fields{{
    {"to", "To", Kind::ToField, ComposerFocus::To},
    {"cc", "Cc", Kind::CcField, ComposerFocus::Cc},
    {"bcc", "Bcc", Kind::BccField, ComposerFocus::Bcc},
    {"subject", "Subject", Kind::SubjectField, ComposerFocus::Subject},
    {"body", "Message body", Kind::Body, ComposerFocus::Body},
}};

// Actions leave `field` at None, and perform uses that to treat them as buttons rather than text
// fields.
constexpr std::array<ComposerControl, 15> actions{{
    {"send", "Send", Kind::Send},
    {"save", "Save draft", Kind::SaveDraft},
    {"discard", "Discard", Kind::Discard},
    {"attach", "Attach file", Kind::Attach},
    {"cc-bcc", "Show Cc and Bcc", Kind::CcBccToggle},
    {"format", "Use HTML formatting", Kind::FormatSwitch},
    {"bold", "Bold", Kind::Bold},
    {"italic", "Italic", Kind::Italic},
    {"underline", "Underline", Kind::Underline},
    {"heading-1", "Heading 1", Kind::Heading1},
    {"heading-2", "Heading 2", Kind::Heading2},
    {"bullet", "Bulleted list", Kind::BulletList},
    {"numbered", "Numbered list", Kind::NumberedList},
    {"quote", "Quote", Kind::Quote},
    {"link", "Insert link", Kind::InsertLink},
}};

}  // namespace

std::span<const ComposerControl> composer_fields() { return fields; }

std::span<const ComposerControl> composer_actions() { return actions; }

// An id without the prefix, or with an unknown rest, gives nullopt. For example,
// "mail.compose:bold" leaves "bold" once the prefix is removed, and that is found among the
// actions. Fields are searched first, so an id used in both tables would resolve to the field.
std::optional<ComposerControl> composer_control(std::string_view id) {
  if (!id.starts_with(composer_id_prefix)) return std::nullopt;
  id.remove_prefix(composer_id_prefix.size());
  for (const auto& list : {composer_fields(), composer_actions()}) {
    const auto found = std::ranges::find(list, id, &ComposerControl::id);
    if (found != list.end()) return *found;
  }
  return std::nullopt;
}

std::optional<editor::Format> format_of(ComposerRegionKind region) {
  switch (region) {
    case Kind::Bold: return editor::Format::Bold;
    case Kind::Italic: return editor::Format::Italic;
    case Kind::Underline: return editor::Format::Underline;
    case Kind::Heading1: return editor::Format::Heading1;
    case Kind::Heading2: return editor::Format::Heading2;
    case Kind::BulletList: return editor::Format::BulletedList;
    case Kind::NumberedList: return editor::Format::NumberedList;
    case Kind::Quote: return editor::Format::Quote;
    default: return std::nullopt;
  }
}

std::string_view field_label_key(compose::ComposerFocus field) {
  switch (field) {
    case ComposerFocus::To: return "mail-compose-label-to";
    case ComposerFocus::Cc: return "mail-compose-label-cc";
    case ComposerFocus::Bcc: return "mail-compose-label-bcc";
    // Subject, and also Body and None, fall here and all get the subject label's key.
    default: return "mail-compose-label-subject";
  }
}

}  // namespace mail::pane
