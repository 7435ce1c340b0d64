// Test helper: a small stand-in for the program that starts the way the program does.
//
//   orvanta_single_instance_helper <server name> [--minimized]
//
// When another copy is running it asks that copy to come to the front, prints "activated" (or
// "not-activated") and "shows=<count of its own window's show events>", and ends. Otherwise it
// shows its window (minimised with --minimized), prints "listening", and on the first activation
// request brings its window to the front, prints "restored" or "still-minimized" and ends.

#include <QApplication>
#include <QEvent>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "app/platform/single_instance.h"

namespace {

class ShowCounter final : public QObject {
 public:
  int shows = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) ++shows;
    return QObject::eventFilter(watched, event);
  }
};

void Say(const char* text) {
  std::printf("%s\n", text);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const QStringList args = QApplication::arguments();
  if (args.size() < 2) return 2;
  const bool minimized = args.contains(QStringLiteral("--minimized"));

  orvanta::app::SingleInstance instance(args.at(1));
  QWidget window;
  window.setWindowTitle(QStringLiteral("helper"));
  window.resize(200, 100);
  ShowCounter counter;
  window.installEventFilter(&counter);

  if (!instance.TryBecomePrimary()) {
    Say(instance.ActivateRunningInstance() ? "activated" : "not-activated");
    std::printf("shows=%d\n", counter.shows);
    std::fflush(stdout);
    return 0;
  }

  QObject::connect(&instance, &orvanta::app::SingleInstance::activationRequested, &app, [&] {
    orvanta::app::BringToFront(&window);
    Say(window.isMinimized() ? "still-minimized" : "restored");
    QTimer::singleShot(0, &app, &QApplication::quit);
  });
  if (minimized) {
    window.showMinimized();
  } else {
    window.show();
  }
  Say(instance.isListening() ? "listening" : "not-listening");
  return app.exec();
}
