#pragma once

#include <QClipboard>
#include <QLineEdit>

class QMenu;

namespace orvanta::app {

// The selection of a number box as a copy puts it on the clipboard: without the blanks that pad
// the displayed number ("2.5000000 " is copied as "2.5000000"), so that a spreadsheet reads a
// number and not a text. Empty when the selection holds nothing but blanks.
QString CopiedText(const QLineEdit& field);
// Puts CopiedText on the clipboard (or the selection clipboard); nothing when it is empty.
void CopyWithoutPadding(const QLineEdit& field, QClipboard::Mode mode = QClipboard::Clipboard);
// The field's standard context menu, with its Copy and Cut copying without the padding. The
// caller owns the menu.
QMenu* CreateNumberContextMenu(QLineEdit& field);

// A read-only box that shows a formatted number (the result, the centroid dimensions): Ctrl+C,
// the context menu's Copy and a selection made with the mouse copy the number without its
// padding; the display keeps its format.
class NumberBox : public QLineEdit {
  Q_OBJECT

 public:
  explicit NumberBox(QWidget* parent = nullptr);

  // The context menu that a right click opens (the caller owns it).
  QMenu* CreateContextMenu() { return CreateNumberContextMenu(*this); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace orvanta::app
