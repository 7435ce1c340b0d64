#pragma once

#include <QLineEdit>
#include <optional>

namespace orvanta::app {

// True when a "." typed into the field must be refused: the text already holds a point and the
// selection, which the typed character would replace, does not.
bool HasDecimalPoint(const QLineEdit& field);

// The keystroke filter of the dimension fields: digits pass, Backspace (8), Tab (9) and Enter (13)
// pass unchanged, a "." passes unless HasDecimalPoint; everything else (signs, commas, letters,
// blanks and the control characters of keyboard shortcuts) is discarded.
std::optional<QChar> FilterNumericKey(QChar key, const QLineEdit& field);

// One of the four dimension fields: typed characters go through FilterNumericKey, and when the
// field loses the focus to another control of the window its number is written back with
// FormatDimension. Pasting from the context menu is not filtered; ReadNumber reads the number the
// pasted text begins with.
class DimensionField : public QLineEdit {
  Q_OBJECT

 public:
  explicit DimensionField(QWidget* parent = nullptr);

  // The leave reaction: a text that is not blank becomes FormatDimension of ReadNumber of it.
  void ReformatNumber();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace orvanta::app
