#include "app/platform/file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace orvanta::app {

QString DialogStartPath(const QString& lastFolder, const QString& documents,
                        const QString& suggested) {
  QString folder;
  if (!lastFolder.isEmpty() && QFileInfo(lastFolder).isDir()) {
    folder = lastFolder;
  } else if (!documents.isEmpty() && QFileInfo(documents).isDir()) {
    folder = documents;
  }
  if (suggested.isEmpty()) return folder;
  // A suggestion with a folder of its own (or no folder to put it in) is taken as it is.
  if (folder.isEmpty() || QFileInfo(suggested).fileName() != suggested) return suggested;
  return QDir(folder).filePath(suggested);
}

QString QtFileDialogService::StartPath(const QString& suggested) const {
  return DialogStartPath(lastFolder_,
                         QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                         suggested);
}

void QtFileDialogService::Remember(const QString& chosen) {
  if (!chosen.isEmpty()) lastFolder_ = QFileInfo(chosen).absolutePath();
}

QString QtFileDialogService::OpenFileName(QWidget* parent, const QString& title,
                                          const QString& filter) {
  const QString chosen = QFileDialog::getOpenFileName(parent, title, StartPath(QString()), filter);
  Remember(chosen);
  return chosen;
}

QString QtFileDialogService::SaveFileName(QWidget* parent, const QString& title,
                                          const QString& suggested, const QString& filter) {
  const QString chosen = QFileDialog::getSaveFileName(parent, title, StartPath(suggested), filter);
  Remember(chosen);
  return chosen;
}

}  // namespace orvanta::app
