#pragma once

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QString>
#include <QTest>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "app/platform/beep.h"
#include "app/platform/message_box.h"
#include "app/window/main_window.h"
#include "presentation/iteration_log.h"

namespace orvanta::app::testing {

// Records the message boxes instead of showing them, so that no modal box stops a test.
class RecordingMessageBoxService final : public MessageBoxService {
 public:
  struct Shown {
    QString text;
    QString title;
    MessageIcon icon;
  };

  void Show(QWidget* /*parent*/, const QString& text, const QString& title,
            MessageIcon icon) override {
    shown.push_back({text, title, icon});
    if (onShow) onShow(shown.back());
  }

  SaveChoice AskToSave(QWidget* /*parent*/, const QString& text, const QString& title) override {
    asked.push_back({text, title, MessageIcon::Exclamation});
    return answer;
  }

  std::vector<Shown> shown;
  // Runs while the box would be open, as the user's reactions to it would.
  std::function<void(const Shown&)> onShow;
  // The questions asked (save, discard or cancel) and the answer given to each.
  std::vector<Shown> asked;
  SaveChoice answer = SaveChoice::Discard;
};

// Counts the beeps instead of sounding them.
class CountingBeepService final : public BeepService {
 public:
  void Beep() override { ++beeps; }
  int beeps = 0;
};

// A clock that moves on by `step` seconds every time it is read.
class SteppingClock final : public Clock {
 public:
  explicit SteppingClock(std::int64_t step) : step_(step) {}
  std::int64_t NowSeconds() override {
    const std::int64_t now = now_;
    now_ += step_;
    return now;
  }

 private:
  std::int64_t now_ = 1'000'000;
  std::int64_t step_;
};

// Every window test runs with the same regional settings and with settings kept apart from the
// user's own.
inline void PrepareTestEnvironment() {
  QStandardPaths::setTestModeEnabled(true);
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

template <typename T>
T* Control(const MainWindow& window, const char* name) {
  return window.findChild<T*>(QString::fromLatin1(name));
}

// Engine text (UTF-8) as Qt text.
inline QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Types a pattern case into the main window's fields as a user would: the pattern by its place
// in the list, then L, kL, aL and the angle as typed text.
inline void EnterPattern(const MainWindow& window, int pattern, const QString& L, const QString& kL,
                         const QString& aL, const QString& angle) {
  Control<QComboBox>(window, "patternList")->setCurrentIndex(pattern);
  Control<QLineEdit>(window, "lengthField")->setText(L);
  Control<QLineEdit>(window, "secondDimensionField")->setText(kL);
  Control<QLineEdit>(window, "eccentricityField")->setText(aL);
  Control<QLineEdit>(window, "angleField")->setText(angle);
}

// Runs the window's Calculate command (a click on its button when `click`, else a direct call)
// and waits until the run has ended: its outcome and messages shown, the controls unlocked.
inline bool CalculateAndWait(MainWindow& window, bool click = true, int timeoutMs = 60000) {
  QSignalSpy finished(&window, &MainWindow::runFinished);
  if (click) {
    QTest::mouseClick(Control<QPushButton>(window, "calculateButton"), Qt::LeftButton);
  } else {
    window.RunCalculation();
  }
  return finished.count() > 0 || finished.wait(timeoutMs);
}

// Shows the window and makes it the active one, so that focus changes behave as for a user.
inline bool ShowActive(MainWindow& window) {
  window.show();
  QApplication::setActiveWindow(&window);
  return QTest::qWaitForWindowActive(&window);
}

}  // namespace orvanta::app::testing
