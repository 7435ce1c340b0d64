#include "app/group_editor/group_sketch.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "geometry/group_validation.h"

namespace orvanta::app {
namespace {

const QColor kWeldColor(24, 40, 72);
const QColor kCentroidColor(0, 110, 60);
const QColor kLoadColor(190, 30, 30);

void Draw(QPainter& painter, const CustomGroup& group, const QRectF& area) {
  painter.fillRect(area, Qt::white);
  painter.setRenderHint(QPainter::Antialiasing, true);
  const bool valid = !FindGroupProblem(group);
  WeldGroup pieces;
  if (valid) pieces = GroupPieces(group);
  if (pieces.empty()) {
    painter.setPen(QColor(120, 120, 120));
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap,
                     QStringLiteral("No weld to draw yet:\nadd a line or an arc."));
    return;
  }
  double minX = pieces[0].Start.X, maxX = minX, minY = pieces[0].Start.Y, maxY = minY;
  for (const WeldLine& p : pieces) {
    for (const WeldPoint& q : {p.Start, p.End}) {
      minX = std::min(minX, q.X);
      maxX = std::max(maxX, q.X);
      minY = std::min(minY, q.Y);
      maxY = std::max(maxY, q.Y);
    }
  }
  const WeldPoint centroid = Centroid(pieces);
  // The load's point nearest the centroid, drawn inside the frame when it is not too far out.
  const double n = std::hypot(group.loadDirection.X, group.loadDirection.Y);
  const WeldPoint u{group.loadDirection.X / n, group.loadDirection.Y / n};
  const double along =
      (centroid.X - group.loadPoint.X) * u.X + (centroid.Y - group.loadPoint.Y) * u.Y;
  const WeldPoint foot{group.loadPoint.X + along * u.X, group.loadPoint.Y + along * u.Y};
  const double size = std::max({maxX - minX, maxY - minY, 1e-300});
  const double reach = 1.5 * size;
  const bool loadInside = std::hypot(foot.X - centroid.X, foot.Y - centroid.Y) <= reach;
  if (loadInside) {
    minX = std::min(minX, foot.X);
    maxX = std::max(maxX, foot.X);
    minY = std::min(minY, foot.Y);
    maxY = std::max(maxY, foot.Y);
  }
  const double margin = 36.0;
  const double width = std::max(maxX - minX, 1e-300), height = std::max(maxY - minY, 1e-300);
  const double scale =
      std::min((area.width() - 2 * margin) / width, (area.height() - 2 * margin) / height);
  const double cx = area.center().x(), cy = area.center().y();
  const double mx = (minX + maxX) / 2, my = (minY + maxY) / 2;
  const auto at = [&](const WeldPoint& p) {
    return QPointF(cx + (p.X - mx) * scale, cy - (p.Y - my) * scale);
  };

  // The welds.
  QPen weld(kWeldColor, 4.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter.setPen(weld);
  for (const WeldLine& p : pieces) painter.drawLine(at(p.Start), at(p.End));

  // The load: its line through the drawing, dashed, and an arrow P at the point nearest the
  // centroid (or at the edge, towards it, when the line passes far outside).
  const QPointF dir(u.X, -u.Y);
  QPointF tip = at(foot);
  if (!loadInside) {
    const double dx = foot.X - centroid.X, dy = foot.Y - centroid.Y;
    const double d = std::hypot(dx, dy);
    tip = at(centroid) +
          QPointF(dx / d, -dy / d) * (std::min(area.width(), area.height()) / 2 - margin / 2);
  }
  QPen dashed(kLoadColor, 1.4, Qt::DashLine);
  painter.setPen(dashed);
  const double span = std::hypot(area.width(), area.height());
  painter.drawLine(tip - dir * span, tip + dir * span);
  const double arrow = std::min(area.width(), area.height()) * 0.22;
  const QPointF tail = tip - dir * arrow;
  painter.setPen(QPen(kLoadColor, 2.4, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(tail, tip);
  const QPointF side(-dir.y(), dir.x());
  QPolygonF head;
  head << tip << tip - dir * 11 + side * 5 << tip - dir * 11 - side * 5;
  painter.setBrush(kLoadColor);
  painter.drawPolygon(head);
  painter.setBrush(Qt::NoBrush);
  QFont font = painter.font();
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(QRectF(tail + side * 12 - QPointF(10, 10), QSizeF(20, 20)), Qt::AlignCenter,
                   QStringLiteral("P"));

  // The centroid: a circled cross.
  const QPointF c = at(centroid);
  painter.setPen(QPen(kCentroidColor, 1.6));
  painter.drawEllipse(c, 6.0, 6.0);
  painter.drawLine(c - QPointF(10, 0), c + QPointF(10, 0));
  painter.drawLine(c - QPointF(0, 10), c + QPointF(0, 10));
}

}  // namespace

GroupSketch::GroupSketch(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("groupSketch"));
  setMinimumSize(220, 220);
}

void GroupSketch::SetGroup(const CustomGroup& group) {
  group_ = group;
  update();
}

void GroupSketch::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  Draw(painter, group_, QRectF(rect()));
  painter.setPen(QColor(160, 160, 160));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

QImage GroupSketchImage(const CustomGroup& group, int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  Draw(painter, group, QRectF(0, 0, size, size));
  return image;
}

}  // namespace orvanta::app
