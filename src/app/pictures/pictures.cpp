#include "app/pictures/pictures.h"

#include <QPainter>
#include <QRadialGradient>

namespace orvanta::app {

// First drafts: plain fills, to be replaced by the finished drawings.

QPixmap HeaderBarPicture(QSize size) {
  QPixmap pixmap(size);
  QPainter painter(&pixmap);
  QRadialGradient gradient(QPointF(size.width() / 2.0, size.height() / 2.0), size.width() / 2.0);
  gradient.setColorAt(0, QColor(144, 238, 144));
  gradient.setColorAt(1, QColor(0, 100, 0));
  painter.fillRect(pixmap.rect(), gradient);
  return pixmap;
}

QPixmap PatternDiagram(PatternKind /*kind*/, int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::white);
  return pixmap;
}

QPixmap BannerPicture(QSize size) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::black);
  return pixmap;
}

QPixmap AboutBackground(QSize size) {
  QPixmap pixmap(size);
  pixmap.fill(QColor(20, 30, 60));
  return pixmap;
}

QIcon AppIcon() { return QIcon(HeaderBarPicture(QSize(32, 32))); }

}  // namespace orvanta::app
