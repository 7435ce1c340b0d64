#pragma once

#include <QLineEdit>
#include <optional>
#include <string>

class QMenu;

namespace orvanta::app {

// True when a "." typed into the field must be refused: the text already holds a point and the
// selection, which the typed character would replace, does not.
bool HasDecimalPoint(const QLineEdit& field);

// The keystroke filter of the dimension fields: digits pass, Backspace (8), Tab (9) and Enter (13)
// pass unchanged, a "." passes unless HasDecimalPoint, and a "," is taken as the decimal point
// under the same rule (returned as "."): in a decimal-comma locale "1,5" typed is 1.5, never 15.
// Everything else (signs, letters, "e", blanks and the control characters of other Ctrl keys)
// is discarded. The field carries out the editing shortcuts before its keys reach the filter.
std::optional<QChar> FilterNumericKey(QChar key, const QLineEdit& field);

// True for a key the user means to type (not a control character): when the filter discards it,
// the refusal is answered with a beep and a note.
bool IsTypedCharacter(QChar key);

// The note that answers a refused key: what a field named `name` takes ("L takes digits and one
// decimal point"); for an angle, that a negative angle is typed as its complement to 360.
QString TakesNote(const QString& name, bool angle, bool allowSign = false);

// The note for a text that the number reading cut short (a paste: "1e2" is read as 1): the number
// read and the text it was read from, then TakesNote. Empty when the whole text is one number of
// digits and at most one point (with a leading minus sign where `allowSign`), blanks aside.
QString CutShortNote(const QString& text, const QString& name, bool angle,
                     bool allowSign = false);

// The text a dimension field shows for a number it has read: FormatDimension ("12.500 "), or, from
// 1e15 on, where fixed notation would run to hundreds of digits of which the field shows only the
// last few (1e308 showed as "...118336.000"), the shortest text that reads back as the same number
// ("1e308 "). Nothing for an infinity or NaN: no text reads back as such a value, so the field
// keeps what was typed and Calculate refuses it.
std::optional<std::string> DimensionText(double value);

// One of the four dimension fields: typed characters go through FilterNumericKey, and when the
// field loses the focus to another control of the window its number is written back with
// DimensionText. A refused key emits inputRefused with the note of TakesNote, a text that
// ReformatNumber reads only in part textReadInPart with that of CutShortNote, for the window to
// beep and show them. Pasting (from the context menu, Ctrl+V or Shift+Insert) is not filtered;
// ReadNumber reads the number the pasted text begins with. The editing shortcuts that the context
// menu names work as its entries do: undo and redo, cut, copy, paste, select all. A copy (or cut)
// puts the number on the clipboard without its padding blank.
class DimensionField : public QLineEdit {
  Q_OBJECT

 public:
  explicit DimensionField(QWidget* parent = nullptr);

  // The name the notes give the field ("L", "\u00d8") and whether it holds an angle.
  void SetInputName(const QString& name, bool angle);
  QString InputName() const { return name_; }

  // The leave reaction: a text that is not blank becomes FormatDimension of ReadNumber of it.
  void ReformatNumber();

 signals:
  // A key was refused: `note` says what the field takes.
  void inputRefused(const QString& note);
  // The text was read only in part when the field was left: `note` names the number read.
  void textReadInPart(const QString& note);

 public:

  // The context menu that a right click opens (the caller owns it).
  QMenu* CreateContextMenu();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // Carries out an editing shortcut of the context menu; false for any other key.
  bool EditingShortcut(QKeyEvent& event);

  QString name_ = QStringLiteral("The field");
  bool angle_ = false;
};

}  // namespace orvanta::app
