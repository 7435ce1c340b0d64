#pragma once

#include <QString>
#include <QWidget>

#include "geometry/custom_group.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace orvanta::app {

class FileDialogService;
class GroupSketch;
class MessageBoxService;

// The title of the custom group's entry in the pattern list (after the eight patterns).
inline constexpr char kCustomGroupItemText[] = " Custom Weld Group";

// The editor of a custom weld group: a table of lines (x1, y1, x2, y2) and one of arcs (center,
// radius, start and end angle in degrees, counter-clockwise), the units, the load (a point on its
// line of action and its angle from the vertical, the window's sense) and an optional
// characteristic length, with a live drawing of the group, its centroid and its load. Cells and
// fields take numbers as the dimension fields do (digits and one point, a comma typed taken as the
// point; a minus sign first where a value may be negative; a refused key answered by a note) and
// show them as the dimension fields do once left. Open… reads a weld group file (never writing
// it), Save… writes one through a temporary file and a rename; their dialogs and messages go
// through the platform services.
class GroupEditor final : public QWidget {
  Q_OBJECT

 public:
  GroupEditor(MessageBoxService& messages, FileDialogService& files, QWidget* parent = nullptr);
  // A cell still being edited is committed while the widget is taken apart: its change is no
  // longer followed.
  ~GroupEditor() override;

  // The group as the tables and fields read now.
  CustomGroup Group() const;
  // Fills the tables and fields from a group (a loaded file).
  void SetGroup(const CustomGroup& group);
  // Why the group cannot be solved (ValidateCustomGroup, in the file's terms), or empty.
  QString Problem() const;

  // Opens or saves the file at `path`; a failure is shown in a message box. True on success.
  bool OpenFile(const QString& path);
  bool SaveFile(const QString& path);
  // Open… and Save…: the file dialog, then OpenFile or SaveFile.
  void Open();
  void Save();

  // Locks the editing while the main window's search runs.
  void SetLocked(bool locked);

  QTableWidget* LineTable() const { return lines_; }
  QTableWidget* ArcTable() const { return arcs_; }

 signals:
  // Any change of the group: a cell, a field, a row added or removed, a file opened.
  void groupChanged();
  // A cell or field refused a key, or read its text only in part: `note` (shown in the editor,
  // below the group's problem) says what it takes. The main window answers it with a beep.
  void inputRefused(const QString& note);

 private:
  void BuildLayout();
  void AddLine();
  void AddArc();
  void RemoveSelected(QTableWidget* table);
  void OnEdited();
  void ShowInputNote(const QString& note);

  MessageBoxService& messages_;
  FileDialogService& files_;
  bool filling_ = false;  // SetGroup is writing the cells: one groupChanged() at its end
  QString path_;          // the file last opened or saved

  QComboBox* units_ = nullptr;
  QTableWidget* lines_ = nullptr;
  QTableWidget* arcs_ = nullptr;
  QLineEdit* loadX_ = nullptr;
  QLineEdit* loadY_ = nullptr;
  QLineEdit* loadAngle_ = nullptr;
  QLineEdit* length_ = nullptr;
  GroupSketch* sketch_ = nullptr;
  QLabel* problem_ = nullptr;
  QLabel* note_ = nullptr;
  QLabel* fileLabel_ = nullptr;
  QList<QWidget*> editing_;
};

}  // namespace orvanta::app
