#include "app/platform/stay_on_top.h"

#include <QCheckBox>
#include <QEvent>
#include <QWidget>

#include "app/platform/settings_store.h"
#include "app/platform/window_topmost.h"

namespace orvanta::app {

StayOnTopController::StayOnTopController(QWidget* window, QCheckBox* box, SettingsStore& settings,
                                         WindowTopmost& topmost, QObject* parent)
    : QObject(parent), window_(window), box_(box), settings_(settings), topmost_(topmost) {
  if (box_ != nullptr) {
    connect(box_, &QCheckBox::toggled, this, &StayOnTopController::OnCheckBoxToggled);
  }
  if (window_ != nullptr) window_->installEventFilter(this);
}

void StayOnTopController::Initialize() {
  // Setting the box runs its reaction when this checks it, which applies and rewrites "1".
  if (box_ != nullptr) box_->setChecked(ReadAlwaysOnTop(settings_) != 0);
  stayOnTop_ = ReadAlwaysOnTop(settings_) != 0;
  topmost_.SetAlwaysOnTop(window_, stayOnTop_);
}

void StayOnTopController::OnWindowStateChanged(Qt::WindowStates states) {
  if (states.testFlag(Qt::WindowMinimized)) {
    topmost_.SetAlwaysOnTop(window_, false);
  } else {
    topmost_.SetAlwaysOnTop(window_, stayOnTop_);
  }
}

bool StayOnTopController::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::WindowStateChange) {
    OnWindowStateChanged(window_->windowState());
  }
  return QObject::eventFilter(watched, event);
}

void StayOnTopController::OnCheckBoxToggled(bool checked) {
  stayOnTop_ = checked;
  topmost_.SetAlwaysOnTop(window_, stayOnTop_);
  WriteAlwaysOnTop(settings_, checked);
}

}  // namespace orvanta::app
