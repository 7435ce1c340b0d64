#include "app/solution/picture_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace orvanta::app {
namespace {

// Texts are laid out at this pixel size and scaled to theirs, so that a size such as 12.5 is kept
// exactly on every device (a screen, an image, a PDF page).
constexpr int kTextPixels = 100;

QColor ToColor(const Rgb& c) {
  return QColor(c.r, c.g, c.b);
}

QPointF ToPoint(const PicturePoint& p) {
  return QPointF(p.x, p.y);
}

// As the SVG writer: a shape with a coordinate that is not a finite number is left out.
bool Finite(const Shape& s) {
  for (const PicturePoint& p : s.points) {
    if (!(std::fabs(p.x) <= 1e12) || !(std::fabs(p.y) <= 1e12)) return false;
  }
  return !s.points.empty();
}

QFont PictureFont(bool bold) {
  // The SVG names "DejaVu Sans, Arial, Helvetica, sans-serif".
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(kTextPixels);
  font.setBold(bold);
  // As the report's texts: no ligatures, so that a PDF's text reads letter for letter.
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

void SetPaint(QPainter& painter, const Shape& s, Qt::PenCapStyle cap) {
  if (s.stroked && s.strokeWidth > 0) {
    QPen pen(ToColor(s.stroke), s.strokeWidth, Qt::SolidLine, cap, Qt::MiterJoin);
    if (s.dashed) {
      // "8 5" in the picture's units; QPen counts dashes in pen widths.
      pen.setDashPattern({8.0 / s.strokeWidth, 5.0 / s.strokeWidth});
    }
    painter.setPen(pen);
  } else {
    painter.setPen(Qt::NoPen);
  }
  painter.setBrush(s.filled ? QBrush(ToColor(s.fill)) : QBrush(Qt::NoBrush));
}

void PaintText(QPainter& painter, const Shape& s) {
  if (s.text.empty() || !(s.fontSize > 0)) return;
  const QString text = QString::fromUtf8(s.text.data(), static_cast<qsizetype>(s.text.size()));
  painter.save();
  painter.translate(ToPoint(s.points[0]));
  painter.scale(s.fontSize / kTextPixels, s.fontSize / kTextPixels);
  painter.setFont(PictureFont(s.bold));
  const qreal width = QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(text);
  qreal x = 0;
  if (s.anchor == TextAnchor::Middle) x = -width / 2;
  if (s.anchor == TextAnchor::End) x = -width;
  painter.setPen(ToColor(s.fill));
  painter.drawText(QPointF(x, 0), text);
  painter.restore();
}

}  // namespace

void PaintPicture(QPainter& painter, const Picture& picture) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  for (const ShapeGroup& group : picture.groups) {
    for (const Shape& s : group.shapes) {
      if (!Finite(s)) continue;
      switch (s.kind) {
        case ShapeKind::Line:
          if (s.points.size() < 2) break;
          SetPaint(painter, s, Qt::RoundCap);
          painter.drawLine(ToPoint(s.points[0]), ToPoint(s.points[1]));
          break;
        case ShapeKind::Polyline:
        case ShapeKind::Polygon: {
          QPolygonF polygon;
          for (const PicturePoint& p : s.points) polygon << ToPoint(p);
          SetPaint(painter, s, Qt::FlatCap);
          if (s.kind == ShapeKind::Polygon) {
            painter.drawPolygon(polygon);
          } else {
            painter.setBrush(Qt::NoBrush);
            painter.drawPolyline(polygon);
          }
          break;
        }
        case ShapeKind::Circle:
          SetPaint(painter, s, Qt::FlatCap);
          painter.drawEllipse(ToPoint(s.points[0]), s.radius, s.radius);
          break;
        case ShapeKind::Text:
          PaintText(painter, s);
          break;
      }
    }
  }
  painter.restore();
}

QImage PictureImage(const Picture& picture, QSize size, qreal devicePixelRatio) {
  if (size.isEmpty() || !(picture.width > 0) || !(picture.height > 0)) return {};
  const QSize pixels(static_cast<int>(std::ceil(size.width() * devicePixelRatio)),
                     static_cast<int>(std::ceil(size.height() * devicePixelRatio)));
  QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(devicePixelRatio);
  image.fill(ToColor(picture.background));
  QPainter painter(&image);
  const double scale = std::min(size.width() / picture.width, size.height() / picture.height);
  painter.translate((size.width() - picture.width * scale) / 2,
                    (size.height() - picture.height * scale) / 2);
  painter.scale(scale, scale);
  PaintPicture(painter, picture);
  return image;
}

}  // namespace orvanta::app
