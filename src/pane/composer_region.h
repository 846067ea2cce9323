/*
 * Names each part of the composer sheet that answers the pointer and pairs a kind with its
 * rectangle. Each value is fixed explicitly and the enum fits in one byte; the layout lists these
 * pairs in drawing order.
 */
#pragma once

#include <cstdint>

#include "platform/ui/geometry.h"

namespace mail::pane {

// The parts of the composer sheet that answer the pointer.
enum class ComposerRegionKind : std::uint8_t {
  TitleBar = 0,
  Send = 1,
  Discard = 2,
  SaveDraft = 3,
  Attach = 4,
  CcBccToggle = 5,
  DockToggle = 6,
  Close = 7,
  FormatSwitch = 8,
  ToField = 9,
  CcField = 10,
  BccField = 11,
  SubjectField = 12,
  Body = 13,
  Bold = 14,
  Italic = 15,
  Underline = 16,
  Heading1 = 17,
  Heading2 = 18,
  BulletList = 19,
  NumberedList = 20,
  Quote = 21,
  InsertLink = 22,
  LinkField = 23,
  LinkAdd = 24,
  LinkCancel = 25,
};

struct ComposerRegion {
  ComposerRegionKind kind;
  orvo::ui::Rect rect;
};

}  // namespace mail::pane
