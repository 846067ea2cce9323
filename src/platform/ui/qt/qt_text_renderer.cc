#include "platform/ui/qt/qt_text_renderer.h"

#include <QFontMetricsF>
#include <QStringList>

#include "platform/text/utf8.h"
#include "platform/ui/font_coverage.h"
#include "platform/ui/qt/qt_rich_text_layout.h"

namespace orvo::ui::qt {
namespace {

int qt_weight(FontWeight weight) {
  switch (weight) {
    case FontWeight::Regular: return QFont::Normal;
    case FontWeight::Medium: return QFont::Medium;
    case FontWeight::Semibold: return QFont::DemiBold;
    case FontWeight::Bold: return QFont::Bold;
  }
  return QFont::Normal;
}

}  // namespace

QString to_qstring(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

std::vector<std::size_t> byte_offsets_by_utf16_position(std::string_view text) {
  std::vector<std::size_t> offsets;
  offsets.reserve(text.size() + 1);
  for (std::size_t at = 0; at < text.size();) {
    const orvo::text::DecodedCodePoint decoded = orvo::text::decode_code_point(text.substr(at));
    offsets.push_back(at);
    if (decoded.code_point > 0xFFFF) offsets.push_back(at);
    at += decoded.length;
  }
  offsets.push_back(text.size());
  return offsets;
}

QtTextRenderer::QtTextRenderer() : reference_(1, 1, QImage::Format_ARGB32_Premultiplied) {
  // 96 dpi: one point is 4/3 of a logical pixel.
  reference_.setDotsPerMeterX(3780);
  reference_.setDotsPerMeterY(3780);
}

QFont QtTextRenderer::font_for(const TextStyle& scaled_style) {
  // Noto Sans carries Latin, Greek and Cyrillic; the others are asked for by name so
  // that every script a mail can carry draws with a known face instead of whatever
  // the system's fallback happens to find (or an empty box). Arabic and Hebrew come
  // from the same family as the Latin text; Han, Kana and Hangul from the CJK set.
  static const QStringList families{
      QStringLiteral("Noto Sans"),        QStringLiteral("Noto Sans Arabic"), QStringLiteral("Noto Sans Hebrew"),
      QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Color Emoji"), QStringLiteral("DejaVu Sans"),
  };
  QFont font;
  font.setFamilies(families);
  font.setPointSizeF(std::max(0.5, scaled_style.size) * 72.0 / 96.0);
  font.setWeight(static_cast<QFont::Weight>(qt_weight(scaled_style.weight)));
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

double QtTextRenderer::measure_line_height(const TextStyle& scaled_style) const {
  return QFontMetricsF(font_for(scaled_style), &reference_).height();
}

double QtTextRenderer::measure_width(std::string_view text, const TextStyle& scaled_style) const {
  return QFontMetricsF(font_for(scaled_style), &reference_).horizontalAdvance(to_qstring(text));
}

std::string QtTextRenderer::elide_scaled(std::string_view text, const TextStyle& scaled_style,
                                         double max_width) const {
  const QFontMetricsF metrics(font_for(scaled_style), &reference_);
  return metrics.elidedText(to_qstring(text), Qt::ElideRight, max_width).toStdString();
}

std::unique_ptr<RichTextLayout> QtTextRenderer::lay_out(RichText text, double width) const {
  return std::make_unique<QtRichTextLayout>(*this, std::move(text), width);
}

}  // namespace orvo::ui::qt

namespace orvo::ui {

std::u32string characters_without_glyphs(std::string_view text) {
  const QFontMetricsF metrics(qt::QtTextRenderer::font_for(TextStyle{13}));
  std::u32string missing;
  for (const char32_t character : qt::to_qstring(text).toUcs4()) {
    if (QChar::isPrint(character) && !metrics.inFontUcs4(character)) missing.push_back(character);
  }
  return missing;
}

}  // namespace orvo::ui
