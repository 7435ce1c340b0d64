#include "app/pictures/pictures.h"

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <utility>

namespace orvanta::app {

namespace {

double Radians(double degrees) {
  return degrees * std::numbers::pi / 180.0;
}

// An empty image of `size` logical pixels for a screen with `ratio` device pixels per logical
// pixel; painting on it is in logical pixels.
QImage NewImage(QSize size, qreal ratio,
                QImage::Format format = QImage::Format_ARGB32_Premultiplied) {
  if (size.isEmpty()) return {};
  if (!(ratio > 0)) ratio = 1;
  const QSize device(std::max(1, static_cast<int>(std::ceil(size.width() * ratio))),
                     std::max(1, static_cast<int>(std::ceil(size.height() * ratio))));
  QImage image(device, format);
  if (image.isNull()) return {};
  image.setDevicePixelRatio(ratio);
  return image;
}

qreal ScreenRatio() {
  return qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0;
}

QPixmap ToPixmap(const QImage& image) {
  if (image.isNull()) return {};
  return QPixmap::fromImage(image);
}

// A sans-serif font that exists on every desktop, in pixels so that it scales with the painter.
QFont SansFont(int pixels) {
  QFont font;
  font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                    QStringLiteral("Arial"), QStringLiteral("Helvetica")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixels);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

// --- Pattern diagrams --------------------------------------------------------------------------
//
// The diagrams are drawn on a square of 260 units, scaled to the requested size. Every measure
// below is in those units.

constexpr double kDiagramUnits = 260.0;

constexpr double kWeldWidth = 5.0;    // the welds
constexpr double kThinWidth = 1.0;    // dimension, extension and centre lines
constexpr double kMarkWidth = 1.0;    // the centroid cross
constexpr double kLoadWidth = 1.7;    // the shaft of the load arrow
constexpr double kArrowLength = 8.0;  // arrowheads of dimension lines
constexpr double kArrowHalfWidth = 2.5;
constexpr double kLoadHeadLength = 11.0;  // arrowhead of the load
constexpr double kLoadHeadHalfWidth = 3.8;
constexpr double kExtensionGap = 3.0;  // from the edge of a weld to its extension line
constexpr double kOvershoot = 3.5;     // of an extension line beyond its dimension line
constexpr double kTextGap = 3.5;       // from a line to the label beside it
constexpr int kFontPixels = 13;
constexpr double kMarkArm = 6.0;  // half the span of the centroid cross

constexpr double kLoadLength = 78.0;      // from the tip of the load arrow to its tail
constexpr double kLoadAngle = 28.0;       // the angle Ø as drawn, from the vertical
constexpr double kAngleArcRadius = 36.0;  // of the arc that marks Ø

// Vertical levels shared by the diagrams.
constexpr double kTop = 56.0;      // top of the vertical shapes
constexpr double kBottom = 196.0;  // bottom of the vertical shapes
constexpr double kMiddle = (kTop + kBottom) / 2;
constexpr double kTopDimension = 34.0;  // dimension line above a shape
constexpr double kExDimension = 228.0;  // the eccentricity dimension, below everything

// Horizontal positions of the load and the side dimensions.
constexpr double kLoadRightX = 208.0;
constexpr double kLoadLeftX = 52.0;
constexpr double kLeftDimension = 34.0;

enum class Side { Above, Left, Right };

// A pen-and-ink helper for engineering sketches: thick welds, thin dimension lines with
// arrowheads, chain lines through centres, and labels placed beside the lines they name.
class Sketch {
 public:
  explicit Sketch(QPainter& painter) : painter_(painter), font_(SansFont(kFontPixels)) {}

  void Weld(const QList<QPointF>& points, bool closed = false) {
    painter_.setPen(QPen(Qt::black, kWeldWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter_.setBrush(Qt::NoBrush);
    if (closed) {
      painter_.drawPolygon(QPolygonF(points));
    } else {
      painter_.drawPolyline(QPolygonF(points));
    }
  }

  void Thin(QPointF from, QPointF to) {
    painter_.setPen(QPen(Qt::black, kThinWidth, Qt::SolidLine, Qt::FlatCap));
    painter_.drawLine(from, to);
  }

  // A centre line: long dash, gap, short dash, gap.
  void Chain(QPointF from, QPointF to) {
    QPen pen(Qt::black, kThinWidth, Qt::CustomDashLine, Qt::FlatCap);
    pen.setDashPattern({11.0, 3.0, 2.0, 3.0});
    painter_.setPen(pen);
    painter_.drawLine(from, to);
  }

  // A filled arrowhead with its tip at `tip`, pointing along `direction`.
  void Arrowhead(QPointF tip, QPointF direction, double length = kArrowLength,
                 double halfWidth = kArrowHalfWidth) {
    const QPointF unit = Unit(direction);
    const QPointF normal(-unit.y(), unit.x());
    const QPointF base = tip - unit * length;
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(Qt::black);
    painter_.drawPolygon(QPolygonF({tip, base + normal * halfWidth, base - normal * halfWidth}));
    painter_.setBrush(Qt::NoBrush);
  }

  // A dimension line from `a` to `b` with arrowheads at both ends and its label on `side`.
  void Dimension(QPointF a, QPointF b, const QString& label, Side side) {
    Thin(a, b);
    Arrowhead(a, a - b);
    Arrowhead(b, b - a);
    const QPointF middle = (a + b) / 2;
    switch (side) {
      case Side::Above:
        Text(middle - QPointF(0, kTextGap), label, Qt::AlignHCenter | Qt::AlignBottom);
        break;
      case Side::Left:
        Text(middle - QPointF(kTextGap, 0), label, Qt::AlignRight | Qt::AlignVCenter);
        break;
      case Side::Right:
        Text(middle + QPointF(kTextGap, 0), label, Qt::AlignLeft | Qt::AlignVCenter);
        break;
    }
  }

  // A horizontal dimension at height `y` between x1 and x2, measured to welds at heights
  // weldY1 and weldY2: extension lines run from just off each weld to past the dimension line.
  void HorizontalDimension(double x1, double x2, double y, double weldY1, double weldY2,
                           const QString& label, Side side) {
    for (const auto& [x, weldY] : {std::pair{x1, weldY1}, std::pair{x2, weldY2}}) {
      const double direction = y < weldY ? -1.0 : 1.0;
      Thin(QPointF(x, weldY + direction * (kWeldWidth / 2 + kExtensionGap)),
           QPointF(x, y + direction * kOvershoot));
    }
    Dimension(QPointF(x1, y), QPointF(x2, y), label, side);
  }

  // A vertical dimension at `x` between y1 and y2, measured to welds at weldX1 and weldX2.
  void VerticalDimension(double y1, double y2, double x, double weldX1, double weldX2,
                         const QString& label, Side side) {
    for (const auto& [y, weldX] : {std::pair{y1, weldX1}, std::pair{y2, weldX2}}) {
      const double direction = x < weldX ? -1.0 : 1.0;
      Thin(QPointF(weldX + direction * (kWeldWidth / 2 + kExtensionGap), y),
           QPointF(x + direction * kOvershoot, y));
    }
    Dimension(QPointF(x, y1), QPointF(x, y2), label, side);
  }

  // The centroid: a small cross.
  void CentroidMark(QPointF centre) {
    painter_.setPen(QPen(Qt::black, kMarkWidth, Qt::SolidLine, Qt::FlatCap));
    painter_.drawLine(centre - QPointF(kMarkArm, 0), centre + QPointF(kMarkArm, 0));
    painter_.drawLine(centre - QPointF(0, kMarkArm), centre + QPointF(0, kMarkArm));
  }

  // The load P: an arrow whose tip is at `tip`, coming from above at `lean` degrees from the
  // vertical (positive: its tail leans to the right), labelled beyond its tail.
  void Load(QPointF tip, double lean) {
    const QPointF toTail(std::sin(Radians(lean)), -std::cos(Radians(lean)));
    const QPointF tail = tip + toTail * kLoadLength;
    painter_.setPen(QPen(Qt::black, kLoadWidth, Qt::SolidLine, Qt::FlatCap));
    painter_.drawLine(tail, tip + toTail * (kLoadHeadLength * 0.8));
    Arrowhead(tip, -toTail, kLoadHeadLength, kLoadHeadHalfWidth);
    Text(tail + toTail * 8.0, QStringLiteral("P"), Qt::AlignCenter);
  }

  // The angle Ø of a load at `tip`: an arc from the vertical to the load's shaft, with an
  // arrowhead on the shaft and the label just outside the arc.
  void LoadAngle(QPointF tip, double lean) {
    const QRectF circle(tip.x() - kAngleArcRadius, tip.y() - kAngleArcRadius, 2 * kAngleArcRadius,
                        2 * kAngleArcRadius);
    // Angles counter-clockwise from the +x axis, as seen on the screen: the vertical is 90.
    const double start = 90.0;
    const double end = 90.0 - lean;
    const double back = (lean > 0 ? 1.0 : -1.0) * (kArrowLength / kAngleArcRadius) * 180.0 / std::numbers::pi;
    QPainterPath arc;
    arc.arcMoveTo(circle, start);
    arc.arcTo(circle, start, (end + back * 0.6) - start);
    painter_.setPen(QPen(Qt::black, kThinWidth, Qt::SolidLine, Qt::FlatCap));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPath(arc);
    const QPointF endPoint = OnCircle(tip, kAngleArcRadius, end);
    Arrowhead(endPoint, endPoint - OnCircle(tip, kAngleArcRadius, end + back));
    Text(OnCircle(tip, kAngleArcRadius + 12.0, (start + end) / 2), QStringLiteral("\u00D8"),
         Qt::AlignCenter);
  }

  // A label whose ink box touches `anchor` as `alignment` says: AlignLeft puts the box's left
  // edge on the anchor, AlignBottom its bottom edge, AlignCenter its centre, and so on.
  void Text(QPointF anchor, const QString& text, Qt::Alignment alignment) {
    QPainterPath path;
    path.addText(0, 0, font_, text);
    const QRectF box = path.boundingRect();
    double x = anchor.x() - box.center().x();
    if (alignment & Qt::AlignLeft) x = anchor.x() - box.left();
    if (alignment & Qt::AlignRight) x = anchor.x() - box.right();
    double y = anchor.y() - box.center().y();
    if (alignment & Qt::AlignTop) y = anchor.y() - box.top();
    if (alignment & Qt::AlignBottom) y = anchor.y() - box.bottom();
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(Qt::black);
    painter_.drawPath(path.translated(x, y));
    painter_.setBrush(Qt::NoBrush);
  }

 private:
  static QPointF Unit(QPointF v) {
    const double length = std::hypot(v.x(), v.y());
    return length > 0 ? v / length : QPointF(1, 0);
  }

  static QPointF OnCircle(QPointF centre, double radius, double degrees) {
    return centre + QPointF(std::cos(Radians(degrees)), -std::sin(Radians(degrees))) * radius;
  }

  QPainter& painter_;
  QFont font_;
};

// The load and its eccentricity, common to every diagram: the load P drawn at the height of the
// centroid, at the horizontal distance ex = aL from it, with its angle Ø from the vertical; the
// eccentricity dimensioned below the shape between the centre lines of the centroid and the
// load. `both` draws the load at +Ø and at −Ø.
void DrawLoad(Sketch& sketch, QPointF centroid, double loadX, bool both) {
  const QPointF tip(loadX, centroid.y());
  const double away = loadX > centroid.x() ? 1.0 : -1.0;  // the load leans away from the shape
  sketch.Chain(tip - QPointF(0, kAngleArcRadius + 16.0), QPointF(loadX, kExDimension + kOvershoot));
  sketch.Chain(centroid + QPointF(0, kMarkArm + 2.0),
               QPointF(centroid.x(), kExDimension + kOvershoot));
  sketch.Dimension(QPointF(centroid.x(), kExDimension), QPointF(loadX, kExDimension),
                   QStringLiteral("ex = aL"), Side::Above);
  sketch.Load(tip, away * kLoadAngle);
  sketch.LoadAngle(tip, away * kLoadAngle);
  if (both) {
    sketch.Load(tip, -away * kLoadAngle);
    sketch.LoadAngle(tip, -away * kLoadAngle);
  }
}

// The vertical patterns: two welds, or a closed rectangle, L high and kL wide.
void DrawVerticalPattern(Sketch& sketch, bool closed) {
  const double left = 62.0;
  const double right = 124.0;
  if (closed) {
    sketch.Weld({{left, kTop}, {right, kTop}, {right, kBottom}, {left, kBottom}}, true);
  } else {
    sketch.Weld({{left, kTop}, {left, kBottom}});
    sketch.Weld({{right, kTop}, {right, kBottom}});
  }
  sketch.VerticalDimension(kTop, kBottom, kLeftDimension, left, left, QStringLiteral("L"),
                           Side::Left);
  sketch.HorizontalDimension(left, right, kTopDimension, kTop, kTop, QStringLiteral("kL"),
                             Side::Above);
  const QPointF centroid((left + right) / 2, kMiddle);
  sketch.CentroidMark(centroid);
  DrawLoad(sketch, centroid, kLoadRightX, false);
}

// The horizontal patterns: two welds, or a closed rectangle, L wide and kL high.
void DrawHorizontalPattern(Sketch& sketch, bool closed) {
  const double left = 56.0;
  const double right = 176.0;
  const double top = kMiddle - 30.0;
  const double bottom = kMiddle + 30.0;
  if (closed) {
    sketch.Weld({{left, top}, {right, top}, {right, bottom}, {left, bottom}}, true);
  } else {
    sketch.Weld({{left, top}, {right, top}});
    sketch.Weld({{left, bottom}, {right, bottom}});
  }
  sketch.HorizontalDimension(left, right, top - 24.0, top, top, QStringLiteral("L"), Side::Above);
  sketch.VerticalDimension(top, bottom, kLeftDimension, left, left, QStringLiteral("kL"),
                           Side::Left);
  const QPointF centroid((left + right) / 2, kMiddle);
  sketch.CentroidMark(centroid);
  DrawLoad(sketch, centroid, kLoadRightX, false);
}

// The centroid of an unsymmetrical shape: the cross, its label and the dimension xL from the
// vertical weld at `webX` to it, drawn low between the weld and the centroid's centre line.
void DrawCentroidAndXL(Sketch& sketch, double webX, QPointF centroid, bool labelBelow) {
  sketch.CentroidMark(centroid);
  if (labelBelow) {
    sketch.Text(centroid + QPointF(kMarkArm, kMarkArm), QStringLiteral("c.g."),
                Qt::AlignLeft | Qt::AlignTop);
  } else {
    sketch.Text(centroid + QPointF(kMarkArm, -kMarkArm), QStringLiteral("c.g."),
                Qt::AlignLeft | Qt::AlignBottom);
  }
  sketch.Dimension(QPointF(webX + kWeldWidth / 2, 160.0), QPointF(centroid.x(), 160.0),
                   QStringLiteral("xL"), Side::Above);
}

// The C: a vertical web L high, with flanges kL long pointing right.
void DrawC(Sketch& sketch, bool loadAtLeft) {
  const double web = loadAtLeft ? 128.0 : 62.0;
  const double tips = web + 70.0;
  sketch.Weld({{tips, kTop}, {web, kTop}, {web, kBottom}, {tips, kBottom}});
  if (loadAtLeft) {
    // The load side is taken: L is dimensioned off the tips of the flanges.
    sketch.VerticalDimension(kTop, kBottom, tips + 28.0, tips, tips, QStringLiteral("L"),
                             Side::Right);
  } else {
    sketch.VerticalDimension(kTop, kBottom, kLeftDimension, web, web, QStringLiteral("L"),
                             Side::Left);
  }
  sketch.HorizontalDimension(web, tips, kTopDimension, kTop, kTop, QStringLiteral("kL"),
                             Side::Above);
  const QPointF centroid(web + 30.0, kMiddle);
  DrawCentroidAndXL(sketch, web, centroid, false);
  DrawLoad(sketch, centroid, loadAtLeft ? kLoadLeftX : kLoadRightX, false);
}

// The inverted L: a vertical leg L high, with a top leg kL long pointing right.
void DrawInvertedL(Sketch& sketch, bool loadAtLeft) {
  const double leg = loadAtLeft ? 150.0 : 62.0;
  const double tip = leg + 80.0;
  sketch.Weld({{tip, kTop}, {leg, kTop}, {leg, kBottom}});
  const double dimensionX = loadAtLeft ? leg - 28.0 : kLeftDimension;
  sketch.VerticalDimension(kTop, kBottom, dimensionX, leg, leg, QStringLiteral("L"), Side::Left);
  sketch.HorizontalDimension(leg, tip, kTopDimension, kTop, kTop, QStringLiteral("kL"),
                             Side::Above);
  const QPointF centroid(leg + 34.0, kTop + 52.0);
  DrawCentroidAndXL(sketch, leg, centroid, true);
  // yL, from the top leg down to the centroid's horizontal centre line.
  const double yLX = centroid.x() + 34.0;
  sketch.Chain(centroid + QPointF(kMarkArm + 2.0, 0), QPointF(yLX + kOvershoot, centroid.y()));
  sketch.Dimension(QPointF(yLX, kTop + kWeldWidth / 2), QPointF(yLX, centroid.y()),
                   QStringLiteral("yL"), Side::Right);
  DrawLoad(sketch, centroid, loadAtLeft ? kLoadLeftX : kLoadRightX, true);
}

void DrawPattern(QPainter& painter, PatternKind kind) {
  Sketch sketch(painter);
  switch (kind) {
    case PatternKind::ParallelVertical:
      DrawVerticalPattern(sketch, false);
      break;
    case PatternKind::ParallelHorizontal:
      DrawHorizontalPattern(sketch, false);
      break;
    case PatternKind::RectangleVertical:
      DrawVerticalPattern(sketch, true);
      break;
    case PatternKind::RectangleHorizontal:
      DrawHorizontalPattern(sketch, true);
      break;
    case PatternKind::CLoadRight:
      DrawC(sketch, false);
      break;
    case PatternKind::CLoadLeft:
      DrawC(sketch, true);
      break;
    case PatternKind::InvertedLRight:
      DrawInvertedL(sketch, false);
      break;
    case PatternKind::InvertedLLeft:
      DrawInvertedL(sketch, true);
      break;
  }
}

}  // namespace

QImage PatternDiagramImage(PatternKind kind, int size, qreal devicePixelRatio) {
  QImage image = NewImage(QSize(size, size), devicePixelRatio, QImage::Format_RGB32);
  if (image.isNull()) return image;
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // Whole units fall on the middle of a pixel, so that the one-unit lines at whole coordinates
  // come out as sharp single pixels at the usual size.
  painter.translate(0.5, 0.5);
  painter.scale(size / kDiagramUnits, size / kDiagramUnits);
  DrawPattern(painter, kind);
  return image;
}

QPixmap PatternDiagram(PatternKind kind, int size) {
  return ToPixmap(PatternDiagramImage(kind, size, ScreenRatio()));
}

// --- Header bar ----------------------------------------------------------------------------------

QImage HeaderBarImage(QSize size, qreal devicePixelRatio) {
  QImage image = NewImage(size, devicePixelRatio, QImage::Format_RGB32);
  if (image.isNull()) return image;
  QPainter painter(&image);
  // An elliptical glow over the whole bar: in bounding-box coordinates the circle stretches to
  // the bar's shape, so the bar darkens toward all four edges.
  QRadialGradient glow(0.5, 0.5, 0.62);
  glow.setCoordinateMode(QGradient::ObjectBoundingMode);
  glow.setColorAt(0.0, QColor(112, 204, 112));
  glow.setColorAt(0.45, QColor(44, 148, 56));
  glow.setColorAt(1.0, QColor(0, 74, 18));
  painter.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), glow);
  return image;
}

QPixmap HeaderBarPicture(QSize size) {
  return ToPixmap(HeaderBarImage(size, ScreenRatio()));
}

// --- Banner ----------------------------------------------------------------------------------

namespace {

// A small deterministic random source, so that the pictures are the same on every run and every
// platform: the standard distributions differ between libraries, the Mersenne twister does not.
class Scatter {
 public:
  explicit Scatter(std::uint32_t seed) : engine_(seed) {}
  double Uniform(double low, double high) {
    return low + (high - low) * (static_cast<double>(engine_()) / 4294967296.0);
  }

 private:
  std::mt19937 engine_;
};

constexpr double kBannerWidth = 514.0;
constexpr double kBannerHeight = 108.0;

// A horizontal gradient of one colour that fades in from transparent over [from, to].
QLinearGradient FadeIn(double from, double to, const QColor& color) {
  QLinearGradient gradient(from, 0, to, 0);
  QColor clear = color;
  clear.setAlpha(0);
  gradient.setColorAt(0, clear);
  gradient.setColorAt(1, color);
  return gradient;
}

// Steelwork far behind the joint, barely lit: a truss whose chords fade into the dark.
void DrawDistantTruss(QPainter& painter) {
  const QColor steel(40, 46, 60);
  const auto top = [](double x) { return 20.0 - x * 6.0 / kBannerWidth; };
  const auto bottom = [](double x) { return 98.0 - x * 3.0 / kBannerWidth; };
  QPainterPath chords;
  chords.moveTo(0, top(0));
  chords.lineTo(kBannerWidth, top(kBannerWidth));
  chords.moveTo(0, bottom(0));
  chords.lineTo(kBannerWidth, bottom(kBannerWidth));
  QPainterPath web;
  for (double x = -24; x < kBannerWidth; x += 72) {
    web.moveTo(x, bottom(x));
    web.lineTo(x + 36, top(x + 36));
    web.lineTo(x + 72, bottom(x + 72));
  }
  QLinearGradient haze(0, 0, kBannerWidth, 0);
  haze.setColorAt(0, QColor(steel.red(), steel.green(), steel.blue(), 160));
  haze.setColorAt(0.55, QColor(steel.red(), steel.green(), steel.blue(), 70));
  haze.setColorAt(0.85, QColor(steel.red(), steel.green(), steel.blue(), 0));
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QBrush(haze), 3.0, Qt::SolidLine, Qt::FlatCap));
  painter.drawPath(chords);
  painter.setPen(QPen(QBrush(haze), 1.6, Qt::SolidLine, Qt::FlatCap));
  painter.drawPath(web);
}

// The column on the right and the beam that is being welded to it, in side view; the beam
// reaches out of the dark on the left.
void DrawJoint(QPainter& painter, double columnX) {
  const double flangeTop = 50.0;
  const double webTop = 56.0;
  const double webBottom = 82.0;
  const double flangeBottom = 88.0;
  const double beamStart = 250.0;
  const double beamFull = 420.0;

  painter.fillRect(QRectF(beamStart, webTop, columnX - beamStart, webBottom - webTop),
                   FadeIn(beamStart, beamFull, QColor(36, 35, 38)));
  painter.fillRect(QRectF(beamStart, flangeTop, columnX - beamStart, webTop - flangeTop),
                   FadeIn(beamStart, beamFull, QColor(72, 68, 68)));
  painter.fillRect(QRectF(beamStart, webBottom, columnX - beamStart, flangeBottom - webBottom),
                   FadeIn(beamStart, beamFull, QColor(56, 52, 52)));
  // The edges of the flanges catch the light.
  painter.setPen(QPen(QBrush(FadeIn(beamStart + 110, columnX, QColor(210, 145, 80))), 0.9));
  painter.drawLine(QPointF(beamStart, flangeTop + 0.4), QPointF(columnX, flangeTop + 0.4));
  painter.drawLine(QPointF(beamStart, webBottom + 0.4), QPointF(columnX, webBottom + 0.4));

  QLinearGradient column(columnX, 0, kBannerWidth, 0);
  column.setColorAt(0, QColor(46, 42, 42));
  column.setColorAt(0.12, QColor(34, 32, 34));
  column.setColorAt(1, QColor(16, 16, 20));
  painter.fillRect(QRectF(columnX, 0, kBannerWidth - columnX, kBannerHeight), column);
  QLinearGradient rim(0, 0, 0, kBannerHeight);
  rim.setColorAt(0, QColor(60, 50, 44));
  rim.setColorAt(0.5, QColor(230, 160, 90));
  rim.setColorAt(1, QColor(60, 44, 36));
  painter.setPen(QPen(QBrush(rim), 1.0));
  painter.drawLine(QPointF(columnX + 0.5, 0), QPointF(columnX + 0.5, kBannerHeight));
}

void DrawSparks(QPainter& painter, QPointF arc) {
  Scatter scatter(20240611u);
  for (int i = 0; i < 80; ++i) {
    // Thrown mostly away from the column and downward, falling away under their own weight.
    const double angle = Radians(scatter.Uniform(95, 320));
    const double reach = scatter.Uniform(8, i < 12 ? 95 : 55);
    const double drop = scatter.Uniform(2, 18) * reach / 50;
    const QPointF direction(std::cos(angle), -std::sin(angle));
    const QPointF start = arc + direction * scatter.Uniform(3, 8);
    const QPointF bend = arc + direction * (reach * 0.6);
    const QPointF end = arc + direction * reach + QPointF(0, drop);
    QPainterPath streak(start);
    streak.quadTo(bend, end);
    QLinearGradient fade(start, end);
    fade.setColorAt(0, QColor(255, 250, 225, 240));
    fade.setColorAt(0.35, QColor(255, 200, 90, 210));
    fade.setColorAt(1, QColor(255, 90, 10, 0));
    painter.setPen(QPen(QBrush(fade), scatter.Uniform(0.5, 1.3), Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(streak);
  }
  // Glowing droplets that have already fallen.
  painter.setPen(Qt::NoPen);
  for (int i = 0; i < 14; ++i) {
    const QPointF at(arc.x() - scatter.Uniform(6, 120), scatter.Uniform(88, 106));
    painter.setBrush(QColor(255, 150, 50, static_cast<int>(scatter.Uniform(80, 200))));
    painter.drawEllipse(at, 0.8, 0.8);
  }
}

}  // namespace

QImage BannerImage(QSize size, qreal devicePixelRatio) {
  QImage image = NewImage(size, devicePixelRatio, QImage::Format_RGB32);
  if (image.isNull()) return image;
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(size.width() / kBannerWidth, size.height() / kBannerHeight);

  QLinearGradient night(0, 0, 0, kBannerHeight);
  night.setColorAt(0, QColor(14, 16, 22));
  night.setColorAt(1, QColor(4, 4, 6));
  painter.fillRect(QRectF(0, 0, kBannerWidth, kBannerHeight), night);
  DrawDistantTruss(painter);

  const double columnX = 472.0;
  const QPointF arc(columnX - 2, 53);
  DrawJoint(painter, columnX);

  // The glow of the arc on everything near it.
  painter.setCompositionMode(QPainter::CompositionMode_Screen);
  QRadialGradient glow(arc, 150);
  glow.setColorAt(0, QColor(255, 200, 130, 190));
  glow.setColorAt(0.1, QColor(255, 150, 60, 110));
  glow.setColorAt(0.4, QColor(170, 70, 15, 40));
  glow.setColorAt(1, QColor(0, 0, 0, 0));
  painter.fillRect(QRectF(0, 0, kBannerWidth, kBannerHeight), glow);

  // The fresh bead down the joint, cooling from white heat to dull red.
  QLinearGradient bead(arc, QPointF(arc.x(), 90));
  bead.setColorAt(0, QColor(255, 245, 210));
  bead.setColorAt(0.25, QColor(255, 150, 40));
  bead.setColorAt(1, QColor(80, 18, 4));
  painter.setPen(QPen(QBrush(bead), 2.6, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(arc, QPointF(arc.x(), 88));

  DrawSparks(painter, arc);

  // The arc: a white-hot core in a blue-white halo.
  QRadialGradient core(arc, 16);
  core.setColorAt(0, QColor(255, 255, 255, 255));
  core.setColorAt(0.2, QColor(240, 248, 255, 245));
  core.setColorAt(0.5, QColor(150, 195, 255, 120));
  core.setColorAt(1, QColor(60, 100, 255, 0));
  painter.setPen(Qt::NoPen);
  painter.setBrush(core);
  painter.drawEllipse(arc, 16, 16);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);

  // The electrode and its holder, dark against the glow.
  const QPointF grip(500, 16);
  painter.setPen(QPen(QColor(24, 20, 20), 1.8, Qt::SolidLine, Qt::FlatCap));
  painter.drawLine(arc + QPointF(2.5, -3.5), grip);
  painter.setPen(QPen(QColor(10, 10, 12), 8.0, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(grip + QPointF(2, -2), QPointF(530, -20));
  return image;
}

QPixmap BannerPicture(QSize size) {
  return ToPixmap(BannerImage(size, ScreenRatio()));
}

// --- About background ----------------------------------------------------------------------------

namespace {

constexpr double kAboutWidth = 442.0;
constexpr double kAboutHeight = 337.0;

// A faint sketch of the method behind the program: a C-shaped weld group turning about its
// instantaneous center, each weld element pushing at right angles to its radius, the harder the
// farther it is from the center. It keeps clear of the band of the contact line below it.
void DrawRotationSketch(QPainter& painter) {
  const QPointF centre(282, 164);  // the instantaneous center
  const double web = 348;
  const double tips = 406;
  const double top = 108;
  const double bottom = 226;
  const QColor ink(160, 190, 240, 80);
  const QColor force(240, 170, 90, 120);

  // Radii from the center to the corners of the group.
  QPen radiusPen(QColor(160, 190, 240, 45), 1.0, Qt::DashLine);
  painter.setPen(radiusPen);
  for (const QPointF& corner : {QPointF(tips, top), QPointF(tips, bottom)}) {
    painter.drawLine(centre, corner);
  }

  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(ink, 4.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  painter.drawPolyline(QPolygonF({{tips, top}, {web, top}, {web, bottom}, {tips, bottom}}));

  // Each force is drawn from its element, moved off the weld by `offset` so that it stays
  // visible where it runs along the weld.
  auto forceAt = [&](QPointF element, QPointF offset) {
    const QPointF radius = element - centre;
    const QPointF at = element + offset;
    const double distance = std::hypot(radius.x(), radius.y());
    const QPointF along(-radius.y() / distance, radius.x() / distance);  // clockwise on screen
    const QPointF normal(-along.y(), along.x());
    const QPointF tip = at + along * std::clamp(distance * 0.16, 7.0, 16.0);
    painter.setPen(QPen(force, 1.1, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(at, tip - along * 2.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(force);
    painter.drawPolygon(
        QPolygonF({tip, tip - along * 4.5 + normal * 2.2, tip - along * 4.5 - normal * 2.2}));
    painter.setBrush(Qt::NoBrush);
  };
  for (double y = top + 13; y < bottom - 6; y += 13) forceAt(QPointF(web, y), QPointF(-7, 0));
  for (double x = web + 13; x < tips; x += 13) {
    forceAt(QPointF(x, top), QPointF(0, 0));
    forceAt(QPointF(x, bottom), QPointF(0, 0));
  }

  // The eccentric load that turns the group, on the far side from the center.
  const QPointF loadTip(424, 196);
  painter.setPen(QPen(force, 1.4, Qt::SolidLine, Qt::FlatCap));
  painter.drawLine(QPointF(loadTip.x(), 122), loadTip - QPointF(0, 6));
  painter.setPen(Qt::NoPen);
  painter.setBrush(force);
  painter.drawPolygon(
      QPolygonF({loadTip, loadTip + QPointF(-3.5, -8), loadTip + QPointF(3.5, -8)}));
  painter.setBrush(Qt::NoBrush);

  // The center, and the sense of the turn about it.
  const double turn = 18;
  const QRectF circle(centre.x() - turn, centre.y() - turn, 2 * turn, 2 * turn);
  QPainterPath arc;
  arc.arcMoveTo(circle, 150);
  arc.arcTo(circle, 150, -250);
  painter.setPen(QPen(force, 1.1, Qt::SolidLine, Qt::FlatCap));
  painter.drawPath(arc);
  const double end = Radians(150 - 250);
  const QPointF tip = centre + QPointF(std::cos(end), -std::sin(end)) * turn;
  const QPointF along(std::sin(end), std::cos(end));
  const QPointF normal(-along.y(), along.x());
  painter.setPen(Qt::NoPen);
  painter.setBrush(force);
  painter.drawPolygon(QPolygonF(
      {tip + along * 3.0, tip - along * 3.0 + normal * 2.6, tip - along * 3.0 - normal * 2.6}));
  painter.drawEllipse(centre, 2.5, 2.5);
  painter.setBrush(Qt::NoBrush);
}

}  // namespace

QImage AboutBackgroundImage(QSize size, qreal devicePixelRatio) {
  QImage image = NewImage(size, devicePixelRatio, QImage::Format_RGB32);
  if (image.isNull()) return image;
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(size.width() / kAboutWidth, size.height() / kAboutHeight);
  const QRectF whole(0, 0, kAboutWidth, kAboutHeight);

  QLinearGradient steel(0, 0, 0, kAboutHeight);
  steel.setColorAt(0, QColor(52, 64, 86));
  steel.setColorAt(0.55, QColor(38, 46, 62));
  steel.setColorAt(1, QColor(22, 25, 32));
  painter.fillRect(whole, steel);

  // Drawing-office grid.
  painter.setPen(QPen(QColor(255, 255, 255, 9), 1.0));
  for (double x = 8; x < kAboutWidth; x += 16)
    painter.drawLine(QPointF(x, 0), QPointF(x, kAboutHeight));
  for (double y = 8; y < kAboutHeight; y += 16)
    painter.drawLine(QPointF(0, y), QPointF(kAboutWidth, y));

  DrawRotationSketch(painter);

  // Darken the corners a little, so the eye stays in the middle.
  QRadialGradient vignette(kAboutWidth / 2, kAboutHeight / 2, kAboutWidth * 0.7);
  vignette.setColorAt(0.6, QColor(0, 0, 0, 0));
  vignette.setColorAt(1, QColor(0, 0, 0, 90));
  painter.fillRect(whole, vignette);
  return image;
}

QPixmap AboutBackground(QSize size) {
  return ToPixmap(AboutBackgroundImage(size, ScreenRatio()));
}

// --- Icon ----------------------------------------------------------------------------------------

QImage AppIconImage(int size) {
  QImage image = NewImage(QSize(size, size), 1.0);
  if (image.isNull()) return image;
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const double k = size / 256.0;
  painter.scale(k, k);
  // Strokes never thinner than about 1.6 device pixels, so the mark survives at 16 × 16.
  const auto stroke = [k](double width, double minimumPixels) {
    return std::max(width, minimumPixels / k);
  };

  QLinearGradient face(0, 0, 0, 256);
  face.setColorAt(0, QColor(52, 96, 200));
  face.setColorAt(1, QColor(8, 28, 112));
  painter.setPen(Qt::NoPen);
  painter.setBrush(face);
  painter.drawRoundedRect(QRectF(6, 6, 244, 244), 48, 48);

  // The weld group: a C, on whole pixels of the 16-pixel icon (16 units each).
  painter.setBrush(Qt::NoBrush);
  painter.setPen(
      QPen(QColor(245, 248, 255), stroke(32, 2.0), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  painter.drawPolyline(QPolygonF({{144, 64}, {64, 64}, {64, 192}, {144, 192}}));

  // Its turn about the instantaneous center: an arc with an arrowhead, clockwise.
  const QPointF centre(124, 128);
  const double radius = 84;
  const double startAngle = 62;
  const double endAngle = -22;
  const QColor orange(255, 160, 40);
  const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
  QPainterPath arc;
  arc.arcMoveTo(circle, startAngle);
  arc.arcTo(circle, startAngle, endAngle - startAngle);
  painter.setPen(QPen(orange, stroke(22, 1.7), Qt::SolidLine, Qt::FlatCap));
  painter.drawPath(arc);
  // The head follows the circle: its base square to the arc's end, its tip further round.
  const double head = stroke(36, 2.6);
  const auto onCircle = [&](double degrees) {
    return centre + QPointF(std::cos(Radians(degrees)), -std::sin(Radians(degrees))) * radius;
  };
  const QPointF base = onCircle(endAngle);
  const QPointF tip = onCircle(endAngle - (head * 1.5 / radius) * 180.0 / std::numbers::pi);
  const QPointF along = (tip - base) / std::hypot(tip.x() - base.x(), tip.y() - base.y());
  const QPointF across(-along.y(), along.x());
  painter.setPen(Qt::NoPen);
  painter.setBrush(orange);
  painter.drawPolygon(QPolygonF({tip, base + across * head, base - across * head}));
  if (size >= 32) {
    const double dot = 15;
    painter.drawEllipse(centre, dot, dot);
  }
  return image;
}

QIcon AppIcon() {
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    icon.addPixmap(QPixmap::fromImage(AppIconImage(size)));
  }
  return icon;
}

}  // namespace orvanta::app
