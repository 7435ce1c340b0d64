#include <QApplication>

#include "app/pictures/pictures.h"
#include "app/platform/message_box.h"
#include "app/window/main_frm.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QString::fromLatin1(orvanta::app::kApplicationTitle));
  QApplication::setWindowIcon(orvanta::app::AppIcon());

  orvanta::app::QtMessageBoxService messages;
  orvanta::app::MainFrm window(messages);
  window.InitializeWindow();
  window.CenterOnScreen();
  window.show();
  return QApplication::exec();
}
