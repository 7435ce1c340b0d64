#pragma once

#include <QObject>
#include <QPointer>
#include <Qt>

class QCheckBox;
class QEvent;
class QWidget;

namespace orvanta::app {

class SettingsStore;
class WindowTopmost;

// Keeps the main window on top of other windows as the "Always Stay On Top" check box says,
// remembers the choice per user, and takes a minimised window out of the topmost band.
//
// The controller reacts to the check box by itself (its toggled signal, which also fires when the
// program sets the box) and watches the window's state changes (minimise, restore, maximise)
// through an event filter. The window only creates it and calls Initialize() once before it is
// first shown; the About dialog reads stayOnTop() when it closes.
class StayOnTopController final : public QObject {
  Q_OBJECT

 public:
  StayOnTopController(QWidget* window, QCheckBox* box, SettingsStore& settings,
                      WindowTopmost& topmost, QObject* parent = nullptr);

  // The start-up steps: the remembered choice sets the check box (whose reaction runs when that
  // checks it), is read a second time into stayOnTop(), and the window is put on top or not.
  void Initialize();

  // The reaction to a change of the window's state: a minimised window never stays on top; in
  // every other state the window follows stayOnTop().
  void OnWindowStateChanged(Qt::WindowStates states);

  // Whether the window is to stay on top of all other windows (false until Initialize()).
  bool stayOnTop() const { return stayOnTop_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnCheckBoxToggled(bool checked);

  QPointer<QWidget> window_;
  QPointer<QCheckBox> box_;
  SettingsStore& settings_;
  WindowTopmost& topmost_;
  bool stayOnTop_ = false;
};

}  // namespace orvanta::app
