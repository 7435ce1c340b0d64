#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QtTest>

#include "app/platform/icon_export.h"

using orvanta::app::ExportIconTheme;

namespace {

// An icon with one 64-pixel picture: red with a blue centre, so that a blank or shifted export
// shows.
QIcon TestIcon() {
  QPixmap pixmap(64, 64);
  pixmap.fill(Qt::red);
  QPainter painter(&pixmap);
  painter.fillRect(16, 16, 32, 32, Qt::blue);
  painter.end();
  return QIcon(pixmap);
}

}  // namespace

class IconExportTest : public QObject {
  Q_OBJECT

 private slots:
  // Every size lands where a desktop looks for it, at exactly that size, larger and smaller
  // than the icon's own picture alike.
  void everySizeLandsInTheThemeLayout() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString theme = dir.filePath(QStringLiteral("hicolor"));
    const QList<int> sizes{16, 22, 64, 256};
    QVERIFY(ExportIconTheme(TestIcon(), theme, QStringLiteral("orvanta"), sizes));

    for (const int size : sizes) {
      const QString path = QDir(theme).filePath(QStringLiteral("%1x%1/apps/orvanta.png").arg(size));
      QImage image(path);
      QVERIFY2(!image.isNull(), qPrintable(path));
      QCOMPARE(image.size(), QSize(size, size));
      QCOMPARE(image.pixelColor(size / 2, size / 2), QColor(Qt::blue));
      QCOMPARE(image.pixelColor(1, 1), QColor(Qt::red));
    }
  }

  void unwritableFolderIsReported() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A plain file where the theme folder should be.
    const QString theme = dir.filePath(QStringLiteral("hicolor"));
    QFile file(theme);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(!ExportIconTheme(TestIcon(), theme, QStringLiteral("orvanta"), {16}));
  }

  void nullIconOrBadSizeIsRefused() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(!ExportIconTheme(QIcon(), dir.path(), QStringLiteral("orvanta"), {16}));
    QVERIFY(!ExportIconTheme(TestIcon(), dir.path(), QStringLiteral("orvanta"), {0}));
  }
};

QTEST_MAIN(IconExportTest)
#include "icon_export_test.moc"
