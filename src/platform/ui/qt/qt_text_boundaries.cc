#include <QTextBoundaryFinder>

#include "platform/ui/qt/qt_text_renderer.h"
#include "platform/ui/text_boundaries.h"

namespace orvo::ui {

std::vector<std::size_t> grapheme_boundaries(std::string_view text) {
  const std::vector<std::size_t> offsets = qt::byte_offsets_by_utf16_position(text);
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, qt::to_qstring(text));
  std::vector<std::size_t> boundaries{0};
  for (qsizetype position = finder.toNextBoundary(); position > 0; position = finder.toNextBoundary()) {
    // Clamped and kept increasing, so that text which is not valid UTF-8 still yields
    // offsets inside it.
    const std::size_t offset = offsets[std::min(static_cast<std::size_t>(position), offsets.size() - 1)];
    if (offset > boundaries.back()) boundaries.push_back(offset);
  }
  if (boundaries.back() != text.size()) boundaries.push_back(text.size());
  return boundaries;
}

}  // namespace orvo::ui
