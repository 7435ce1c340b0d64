#include "app/platform/file_dialog.h"

#include <QFileDialog>

namespace orvanta::app {

QString QtFileDialogService::OpenFileName(QWidget* parent, const QString& title,
                                          const QString& filter) {
  return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

QString QtFileDialogService::SaveFileName(QWidget* parent, const QString& title,
                                          const QString& suggested, const QString& filter) {
  return QFileDialog::getSaveFileName(parent, title, suggested, filter);
}

}  // namespace orvanta::app
