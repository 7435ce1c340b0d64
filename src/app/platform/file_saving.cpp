#include "app/platform/file_saving.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace orvanta::app {

QString SaveFileWhole(const QString& path, const QByteArray& content) {
  const QString shown = QDir::toNativeSeparators(path);
  const QFileInfo target(path);
  if (path.isEmpty() || target.fileName().isEmpty()) {
    return QStringLiteral("Cannot write %1: it names no file.").arg(shown);
  }
  if (target.isDir()) return QStringLiteral("Cannot write %1: it is a folder.").arg(shown);
  const QString folder = QDir::toNativeSeparators(target.absolutePath());

  QSaveFile file(path);
  // Never written in place: a folder that takes no temporary file is a failure.
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly)) {
    return QStringLiteral("Cannot write %1: the folder %2 cannot be written to (%3).")
        .arg(shown, folder, file.errorString());
  }
  if (file.write(content) != content.size()) {
    const QString reason = file.errorString();
    file.cancelWriting();
    return QStringLiteral("Cannot write %1: the file could not be written whole (%2).")
        .arg(shown, reason);
  }
  if (!file.commit()) {
    return QStringLiteral("Cannot write %1: %2.").arg(shown, file.errorString());
  }
  return QString();
}

}  // namespace orvanta::app
