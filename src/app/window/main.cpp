#include <QApplication>

#include "app/pictures/pictures.h"
#include "app/platform/message_box.h"
#include "app/platform/settings_store.h"
#include "app/platform/single_instance.h"
#include "app/platform/url_opener.h"
#include "app/platform/window_topmost.h"
#include "app/window/main_window.h"

int main(int argc, char* argv[]) {
  using namespace orvanta::app;

  QApplication application(argc, argv);
  QApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));
  QApplication::setOrganizationName(QString::fromLatin1(kApplicationTitle));
  QGuiApplication::setDesktopFileName(QStringLiteral("orvanta"));
  QApplication::setWindowIcon(AppIcon());

  // One running copy per user: a second copy brings the first to the front and ends without
  // showing a window. If the first copy does not answer, this one starts normally.
  SingleInstance instance;
  if (!instance.TryBecomePrimary() && instance.ActivateRunningInstance()) return 0;

  QtMessageBoxService messages;
  QtSettingsStore settings;
  QtWindowTopmost topmost;
  DesktopUrlOpener urls;
  MainWindow window(messages, PlatformServices{settings, topmost, urls});
  QObject::connect(&instance, &SingleInstance::activationRequested, &window,
                   [&window] { BringToFront(&window); });

  window.InitializeWindow();
  window.CenterOnScreen();
  window.show();
  return QApplication::exec();
}
