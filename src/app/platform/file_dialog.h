#pragma once

#include <QString>

class QWidget;

namespace orvanta::app {

// The platform's modal Open and "Save As" dialogs: each returns the path chosen, or an empty text
// when the user cancelled. `suggested` is the file name (or path) offered first; `filter` as
// QFileDialog takes it ("PDF files (*.pdf)"). Tests put a fake in its place, so that no modal
// dialog blocks a run.
class FileDialogService {
 public:
  virtual ~FileDialogService() = default;
  virtual QString OpenFileName(QWidget* parent, const QString& title, const QString& filter) = 0;
  virtual QString SaveFileName(QWidget* parent, const QString& title, const QString& suggested,
                               const QString& filter) = 0;
};

class QtFileDialogService final : public FileDialogService {
 public:
  QString OpenFileName(QWidget* parent, const QString& title, const QString& filter) override;
  QString SaveFileName(QWidget* parent, const QString& title, const QString& suggested,
                       const QString& filter) override;
};

}  // namespace orvanta::app
