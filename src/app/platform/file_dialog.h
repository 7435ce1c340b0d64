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

// Where a file dialog opens: in `lastFolder` (the folder of the last file chosen) while it
// exists, else in `documents` (the user's documents folder), else where the platform chooses
// (empty). A suggested file name without a folder is placed in that folder; a suggested path with
// a folder is kept.
QString DialogStartPath(const QString& lastFolder, const QString& documents,
                        const QString& suggested = QString());

// The platform's dialogs. They open in the folder of the last file chosen in any of them (for
// the program's run), the first time in the documents folder, not in the folder the program was
// started from.
class QtFileDialogService final : public FileDialogService {
 public:
  QString OpenFileName(QWidget* parent, const QString& title, const QString& filter) override;
  QString SaveFileName(QWidget* parent, const QString& title, const QString& suggested,
                       const QString& filter) override;

 private:
  QString StartPath(const QString& suggested) const;
  void Remember(const QString& chosen);
  QString lastFolder_;
};

}  // namespace orvanta::app
