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
// pass unchanged, a "." passes unless HasDecimalPoint; everything else (signs, commas, letters,
// blanks and the control characters of other Ctrl keys) is discarded. The field carries out the
// editing shortcuts before its keys reach the filter.
std::optional<QChar> FilterNumericKey(QChar key, const QLineEdit& field);

// The text a dimension field shows for a number it has read: FormatDimension ("12.500 "), or, from
// 1e15 on, where fixed notation would run to hundreds of digits of which the field shows only the
// last few (1e308 showed as "...118336.000"), the shortest text that reads back as the same number
// ("1e308 "). Nothing for an infinity or NaN: no text reads back as such a value, so the field
// keeps what was typed and Calculate refuses it.
std::optional<std::string> DimensionText(double value);

// One of the four dimension fields: typed characters go through FilterNumericKey, and when the
// field loses the focus to another control of the window its number is written back with
// DimensionText. Pasting (from the context menu, Ctrl+V or Shift+Insert) is not filtered;
// ReadNumber reads the number the pasted text begins with. The editing shortcuts that the context
// menu names work as its entries do: undo and redo, cut, copy, paste, select all. A copy (or cut)
// puts the number on the clipboard without its padding blank.
class DimensionField : public QLineEdit {
  Q_OBJECT

 public:
  explicit DimensionField(QWidget* parent = nullptr);

  // The leave reaction: a text that is not blank becomes FormatDimension of ReadNumber of it.
  void ReformatNumber();

  // The context menu that a right click opens (the caller owns it).
  QMenu* CreateContextMenu();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // Carries out an editing shortcut of the context menu; false for any other key.
  bool EditingShortcut(QKeyEvent& event);
};

}  // namespace orvanta::app
