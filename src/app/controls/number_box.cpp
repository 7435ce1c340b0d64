#include "app/controls/number_box.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

namespace orvanta::app {

QString CopiedText(const QLineEdit& field) {
  return field.selectedText().trimmed();
}

void CopyWithoutPadding(const QLineEdit& field, QClipboard::Mode mode) {
  const QString text = CopiedText(field);
  if (text.isEmpty()) return;
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (mode == QClipboard::Selection && !clipboard->supportsSelection()) return;
  clipboard->setText(text, mode);
}

QMenu* CreateNumberContextMenu(QLineEdit& field) {
  QMenu* menu = field.createStandardContextMenu();
  // The entries are told by the shortcut their text names after a tab ("&Copy\tCtrl+C"), which
  // is the one the field carries out too; they are named here for those who look for them.
  const auto names = [](const QAction& action, QKeySequence::StandardKey key) {
    const QString shortcut = action.text().section(QLatin1Char('\t'), 1);
    return !shortcut.isEmpty() && shortcut == QKeySequence(key).toString(QKeySequence::NativeText);
  };
  for (QAction* action : menu->actions()) {
    if (names(*action, QKeySequence::Copy)) action->setObjectName(QStringLiteral("edit-copy"));
    if (names(*action, QKeySequence::Cut)) action->setObjectName(QStringLiteral("edit-cut"));
    if (action->objectName() == QLatin1String("edit-copy")) {
      action->disconnect();
      QObject::connect(action, &QAction::triggered, &field,
                       [&field] { CopyWithoutPadding(field); });
    } else if (action->objectName() == QLatin1String("edit-cut")) {
      action->disconnect();
      QObject::connect(action, &QAction::triggered, &field, [&field] {
        if (field.isReadOnly() || !field.hasSelectedText()) return;
        CopyWithoutPadding(field);
        field.del();
      });
    }
  }
  return menu;
}

NumberBox::NumberBox(QWidget* parent) : QLineEdit(parent) {}

void NumberBox::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    CopyWithoutPadding(*this);
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void NumberBox::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = CreateContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

void NumberBox::mouseReleaseEvent(QMouseEvent* event) {
  QLineEdit::mouseReleaseEvent(event);
  // The selection clipboard (the middle button on Linux) gets the number without its padding too.
  if (hasSelectedText()) CopyWithoutPadding(*this, QClipboard::Selection);
}

}  // namespace orvanta::app
