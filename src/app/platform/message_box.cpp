#include "app/platform/message_box.h"

#include <QMessageBox>

namespace orvanta::app {

void QtMessageBoxService::Show(QWidget* parent, const QString& text, const QString& title,
                               MessageIcon icon) {
  QMessageBox box(parent);
  switch (icon) {
    case MessageIcon::Critical:
      box.setIcon(QMessageBox::Critical);
      break;
    case MessageIcon::Exclamation:
      box.setIcon(QMessageBox::Warning);
      break;
    case MessageIcon::Information:
      box.setIcon(QMessageBox::Information);
      break;
  }
  box.setWindowTitle(title);
  box.setText(text);
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
}

}  // namespace orvanta::app
