#pragma once

#include <QString>

class QWidget;

namespace orvanta::app {

// The platform's modal "Save As" dialog. Tests put a fake in its place that answers with a path
// of their own, so that no modal dialog blocks a run.
class FileDialogService {
 public:
  virtual ~FileDialogService() = default;
  // The file the user chose, or an empty string when the dialog was cancelled. `suggested` is the
  // file name (or path) offered first; `filter` as QFileDialog takes it ("PDF files (*.pdf)").
  virtual QString SaveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                               const QString& filter) = 0;
};

class QtFileDialogService final : public FileDialogService {
 public:
  QString SaveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                       const QString& filter) override;
};

}  // namespace orvanta::app
