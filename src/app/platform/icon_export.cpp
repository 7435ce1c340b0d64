#include "app/platform/icon_export.h"

#include <QDir>
#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace orvanta::app {

bool ExportIconTheme(const QIcon& icon, const QString& themeDir, const QString& name,
                     const QList<int>& sizes) {
  if (icon.isNull() || name.isEmpty()) return false;
  for (const int size : sizes) {
    if (size <= 0) return false;
    const QSize square(size, size);
    QImage image = icon.pixmap(square, 1.0).toImage();
    if (image.isNull()) return false;
    if (image.size() != square) {
      image = image.scaled(square, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    image = image.convertToFormat(QImage::Format_ARGB32);

    const QString folder = QDir(themeDir).filePath(QStringLiteral("%1x%1/apps").arg(size));
    if (!QDir().mkpath(folder)) return false;
    if (!image.save(QDir(folder).filePath(name + QStringLiteral(".png")), "PNG")) return false;
  }
  return true;
}

}  // namespace orvanta::app
