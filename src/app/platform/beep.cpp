#include "app/platform/beep.h"

#include <QApplication>

namespace orvanta::app {

void QtBeepService::Beep() {
  QApplication::beep();
}

}  // namespace orvanta::app
