/*
 * Draws the shapes, text, icons and images of the `Canvas` interface onto a `QPainter`. Each call
 * sets the pen and brush it needs, so calls are independent of one another. Text and rich text are
 * measured against the `QtTextRenderer`'s 96-dpi reference device, so what is drawn matches the
 * widths used during layout.
 */
#include "platform/ui/qt/qt_canvas.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include "platform/ui/qt/qt_icons.h"
#include "platform/ui/qt/qt_image_store.h"
#include "platform/ui/qt/qt_rich_text_layout.h"

namespace orvo::ui::qt {
namespace {

QColor qt_color(Color color) { return QColor(color.r, color.g, color.b, color.a); }
QRectF qt_rect(const Rect& rect) { return QRectF(rect.x0, rect.y0, rect.width(), rect.height()); }

constexpr int shadow_layers = 6;

}  // namespace

QtCanvas::QtCanvas(QPainter& painter, const QtTextRenderer& text) : painter_(painter), text_(text) {
  // Set once for the painter's lifetime; every drawing call below relies on these hints.
  painter_.setRenderHint(QPainter::Antialiasing);
  painter_.setRenderHint(QPainter::TextAntialiasing);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform);
}

void QtCanvas::fill_rect(const Rect& rect, Color color) { painter_.fillRect(qt_rect(rect), qt_color(color)); }

void QtCanvas::fill_rounded_rect(const Rect& rect, double radius, Color color) {
  painter_.setPen(Qt::NoPen);
  painter_.setBrush(qt_color(color));
  painter_.drawRoundedRect(qt_rect(rect), radius, radius);
}

// A pen is centered on its path, so insetting by half the width keeps the whole stroke inside
// `rect`.
void QtCanvas::stroke_rounded_rect(const Rect& rect, double radius, Color color, double width) {
  painter_.setPen(QPen(qt_color(color), width));
  painter_.setBrush(Qt::NoBrush);
  const double half = width / 2;
  painter_.drawRoundedRect(qt_rect(rect.inset(half)), radius, radius);
}

void QtCanvas::fill_circle(Point center, double radius, Color color) {
  painter_.setPen(Qt::NoPen);
  painter_.setBrush(qt_color(color));
  painter_.drawEllipse(QPointF(center.x, center.y), radius, radius);
}

// A cosmetic pen stays one device pixel wide under any transform or scale.
void QtCanvas::hairline(Point from, Point to, Color color) {
  QPen pen(qt_color(color));
  pen.setCosmetic(true);
  pen.setWidthF(1);
  painter_.setPen(pen);
  painter_.drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
}

// Layers of growing, fading rounded rectangles: cheap and close to a blur.
void QtCanvas::shadow(const Rect& rect, double radius, double blur, Color color) {
  // Layers are drawn from the widest to the narrowest, and each is shifted down by a third of its
  // spread. For blur 12 the spreads are 12, 10, 8, 6, 4 and 2. The alpha passed for each layer is
  // the color's alpha as a fraction of 255, divided by 9 (6 layers times 1.5), so the overlapping
  // layers build up toward the center.
  painter_.setPen(Qt::NoPen);
  for (int layer = shadow_layers; layer >= 1; --layer) {
    const double spread = blur * layer / shadow_layers;
    painter_.setBrush(qt_color(color.with_alpha(color.a / 255.0 / (shadow_layers * 1.5))));
    painter_.drawRoundedRect(qt_rect(rect.inset(-spread).translated(0, spread / 3)), radius + spread, radius + spread);
  }
}

double QtCanvas::draw_text(std::string_view text, Point origin, const TextStyle& style, Color color,
                           std::optional<double> max_width) {
  // The style is scaled first, and the metrics come from the renderer's reference device rather
  // than the screen, so elision and the returned advance agree with layout.
  const QFont font = QtTextRenderer::font_for(text_.scaled(style));
  const QFontMetricsF metrics(font, &text_.reference_device());
  QString line = to_qstring(text);
  if (max_width) line = metrics.elidedText(line, Qt::ElideRight, *max_width);
  painter_.setFont(font);
  painter_.setPen(qt_color(color));
  // The paragraph's own direction decides where neutral characters such as
  // punctuation and digits fall between right-to-left words.
  painter_.setLayoutDirection(line.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
  // `origin` is the top of the line; adding the ascent moves it to the baseline that `drawText`
  // expects.
  painter_.drawText(QPointF(origin.x, origin.y + metrics.ascent()), line);
  // Reset so that later drawing with this painter is not affected by this line's direction.
  painter_.setLayoutDirection(Qt::LeftToRight);
  // The width of what was drawn, after any elision.
  return metrics.horizontalAdvance(line);
}

void QtCanvas::draw_rich_text(const RichTextLayout& layout, Point origin, Color color) {
  const auto* shaped = dynamic_cast<const QtRichTextLayout*>(&layout);
  // Layouts not shaped by Qt fall back to the base canvas's drawing.
  if (shaped == nullptr) return Canvas::draw_rich_text(layout, origin, color);
  painter_.setPen(qt_color(color));
  shaped->draw(painter_, origin);
}

void QtCanvas::icon(Icon icon, const Rect& rect, Color color) {
  const double side = std::min(rect.width(), rect.height());
  QFont font(QStringLiteral("Material Icons"));
  // Converts the side in pixels to points at 96 dpi, with at least 0.5; a 24-pixel side gives 18
  // points.
  font.setPointSizeF(std::max(0.5, side) * 72.0 / 96.0);
  painter_.setFont(font);
  painter_.setPen(qt_color(color));
  painter_.drawText(qt_rect(rect), Qt::AlignCenter, QString(QChar(icon_codepoint(icon))));
}

void QtCanvas::image(const ImageStore& store, ImageId id, const Rect& rect, double corner_radius) {
  const QImage* picture = static_cast<const QtImageStore&>(store).image(id);
  // An id the store has no image for draws nothing.
  if (picture == nullptr) return;
  // Saved and restored so that the rounded clip applies only to this image.
  painter_.save();
  QPainterPath outline;
  outline.addRoundedRect(qt_rect(rect), corner_radius, corner_radius);
  painter_.setClipPath(outline, Qt::IntersectClip);
  painter_.drawImage(qt_rect(rect), *picture);
  painter_.restore();
}

// Intersects with the current clip, so a nested clip can only narrow it; `restore` widens it
// again.
void QtCanvas::clip(const Rect& rect) { painter_.setClipRect(qt_rect(rect), Qt::IntersectClip); }

}  // namespace orvo::ui::qt
