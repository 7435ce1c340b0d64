#include "app/platform/file_dialog.h"

#include <QFileDialog>

namespace orvanta::app {

QString QtFileDialogService::SaveFileName(QWidget* parent, const QString& caption,
                                          const QString& suggested, const QString& filter) {
  return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}

}  // namespace orvanta::app
