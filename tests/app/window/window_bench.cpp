// Measures what the window adds to a search: the time from the Calculate click to the end of the
// run against the same search through the engine alone, how long a Stop takes to end a run, and
// the longest time the window's event loop goes without a pass during a run.
//
//   orvanta_window_bench [pattern L kL aL angle [repeats]]
//
// Run it on a real display (or Xvfb) to include painting; the offscreen platform also works.

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "app/platform/message_box.h"
#include "app/window/main_window.h"
#include "app/window/search_run.h"
#include "geometry/patterns.h"
#include "solver/solve_case.h"
#include "presentation/iteration_log.h"

namespace {

using orvanta::app::MainWindow;

class SilentMessages final : public orvanta::app::MessageBoxService {
 public:
  void Show(QWidget*, const QString&, const QString&, orvanta::app::MessageIcon) override {}
};

struct Case {
  int pattern = 5;
  QString L = QStringLiteral("10");
  QString kL = QStringLiteral("18");
  QString aL = QStringLiteral("1");
  QString angle = QStringLiteral("75");
};

// Clicks `button` and returns when the window's run has ended.
void ClickAndWaitForTheRun(MainWindow& window, QPushButton* button) {
  QEventLoop loop;
  QObject::connect(&window, &MainWindow::runFinished, &loop, &QEventLoop::quit);
  button->click();
  if (window.IsCalculating()) loop.exec();
}

// The engine with the window's iteration log written to memory, as `orvanta-cli solve --log`
// writes it to a stream.
class LoggingObserver final : public orvanta::SearchObserver {
 public:
  LoggingObserver() : log_(clock_, sink_) { log_.StartRun(); }
  void OnTrial(const orvanta::TrialReport& report) override {
    log_.LogIteration(report.centroidFromCenter.X, report.centroidFromCenter.Y);
  }

 private:
  orvanta::SystemClock clock_;
  orvanta::StringLogSink sink_;
  orvanta::IterationLog log_;
};

// Times every event the window's thread handles, outermost deliveries only: the longest one while
// a run is under way is the longest the event loop could not start its next pass.
class TimingApplication final : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    if (depth_++ > 0 || !measuring) {
      const bool handled = QApplication::notify(receiver, event);
      --depth_;
      return handled;
    }
    QElapsedTimer timer;
    timer.start();
    const bool handled = QApplication::notify(receiver, event);
    --depth_;
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    if (ms > longestEventMs) {
      longestEventMs = ms;
      longestEvent = QString::fromLatin1(receiver->metaObject()->className()) + QLatin1Char(' ') +
                     QString::number(static_cast<int>(event->type()));
    }
    return handled;
  }

  bool measuring = false;
  double longestEventMs = 0;
  QString longestEvent;  // the receiver's class and the event type

 private:
  int depth_ = 0;
};

// Processor time of the whole program (all its threads), in ms: unlike the wall time, it does not
// grow when other programs take the processor.
double CpuMs() {
  return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void Enter(MainWindow& window, const Case& c) {
  window.findChild<QComboBox*>(QStringLiteral("patternList"))->setCurrentIndex(c.pattern);
  // Emptying the fields first empties the log, so that every run starts from the same state.
  window.ClearInputs();
  window.findChild<QLineEdit*>(QStringLiteral("lengthField"))->setText(c.L);
  window.findChild<QLineEdit*>(QStringLiteral("secondDimensionField"))->setText(c.kL);
  window.findChild<QLineEdit*>(QStringLiteral("eccentricityField"))->setText(c.aL);
  window.findChild<QLineEdit*>(QStringLiteral("angleField"))->setText(c.angle);
}

}  // namespace

int main(int argc, char* argv[]) {
  TimingApplication application(argc, argv);
  Case c;
  int repeats = 9;
  if (argc >= 6) {
    c.pattern = std::stoi(argv[1]);
    c.L = QString::fromLocal8Bit(argv[2]);
    c.kL = QString::fromLocal8Bit(argv[3]);
    c.aL = QString::fromLocal8Bit(argv[4]);
    c.angle = QString::fromLocal8Bit(argv[5]);
  }
  if (argc >= 7) repeats = std::max(1, std::stoi(argv[6]));

  SilentMessages messages;
  MainWindow window(messages);
  window.InitializeWindow();
  window.show();
  (void)QTest::qWaitForWindowExposed(&window);
  auto* calculate = window.findChild<QPushButton*>(QStringLiteral("calculateButton"));

  // The longest pause between two passes of the window's event loop, seen by a timer that asks
  // every 1 ms.
  QElapsedTimer sinceTick;
  double longestPause = 0;
  QTimer ticker;
  ticker.setInterval(1);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    if (window.IsCalculating()) {
      longestPause = std::max(longestPause, static_cast<double>(sinceTick.nsecsElapsed()) / 1e6);
    }
    sinceTick.restart();
  });

  // The engine alone (as the command line runs it, without a log and with it) and the window's
  // Calculate command take turns, so that a busy machine slows all alike; the fastest of each is
  // the fairest comparison.
  std::vector<double> engine;
  std::vector<double> logged;
  std::vector<double> windowed;
  std::vector<double> worker;
  std::vector<double> engineCpu;
  std::vector<double> loggedCpu;
  std::vector<double> windowedCpu;
  long long trials = 0;
  const auto solve = [&](orvanta::SearchObserver& observer) {
    return orvanta::SolveCase(
        orvanta::PatternCase{static_cast<orvanta::PatternKind>(c.pattern), c.L.toDouble(),
                             c.kL.toDouble(), c.aL.toDouble(), c.angle.toDouble()},
        observer);
  };
  for (int i = 0; i < repeats; ++i) {
    orvanta::SearchObserver quiet;
    QElapsedTimer timer;
    double cpu = CpuMs();
    timer.start();
    const orvanta::CaseResult result = solve(quiet);
    engine.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    engineCpu.push_back(CpuMs() - cpu);
    trials = result.trials;

    LoggingObserver logging;
    cpu = CpuMs();
    timer.start();
    (void)solve(logging);
    logged.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    loggedCpu.push_back(CpuMs() - cpu);

    // The window's search worker on its thread, with nothing displayed.
    orvanta::SystemClock clock;
    orvanta::app::SearchRun run(
        orvanta::app::RunInputs{orvanta::PatternCase{static_cast<orvanta::PatternKind>(c.pattern),
                                                     c.L.toDouble(), c.kL.toDouble(),
                                                     c.aL.toDouble(), c.angle.toDouble()}},
        clock, ".", true);
    timer.start();
    QtConcurrent::run([&run] { run.Run(); }).waitForFinished();
    worker.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);

    Enter(window, c);
    QApplication::processEvents();
    cpu = CpuMs();
    timer.start();
    ClickAndWaitForTheRun(window, calculate);
    windowed.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    windowedCpu.push_back(CpuMs() - cpu);
    QApplication::processEvents();
  }

  // The event loop's passes, watched in runs of their own: the 1 ms timer costs time too.
  for (int i = 0; i < std::min(repeats, 3); ++i) {
    Enter(window, c);
    QApplication::processEvents();
    ticker.start();
    sinceTick.start();
    application.measuring = true;
    ClickAndWaitForTheRun(window, calculate);
    application.measuring = false;
    ticker.stop();
    QApplication::processEvents();
  }

  const double e = Median(engine);
  const double w = Median(windowed);
  const double eMin = *std::min_element(engine.begin(), engine.end());
  const double wMin = *std::min_element(windowed.begin(), windowed.end());
  const double l = Median(logged);
  const double lMin = *std::min_element(logged.begin(), logged.end());
  std::printf("pattern %d L=%s kL=%s aL=%s angle=%s: %lld trials\n", c.pattern, qPrintable(c.L),
              qPrintable(c.kL), qPrintable(c.aL), qPrintable(c.angle), trials);
  std::printf("engine alone  fastest %9.2f ms, median %9.2f ms (%d runs)\n", eMin, e, repeats);
  std::printf(
      "engine + log  fastest %9.2f ms, median %9.2f ms: %+.1f %% (fastest), %+.1f %% "
      "(median)\n",
      lMin, l, 100.0 * (lMin - eMin) / eMin, 100.0 * (l - e) / e);
  std::printf(
      "worker thread fastest %9.2f ms, median %9.2f ms: %+.1f %% (fastest), %+.1f %% "
      "(median)\n",
      *std::min_element(worker.begin(), worker.end()), Median(worker),
      100.0 * (*std::min_element(worker.begin(), worker.end()) - eMin) / eMin,
      100.0 * (Median(worker) - e) / e);
  std::printf(
      "window        fastest %9.2f ms, median %9.2f ms: %+.1f %% (fastest), %+.1f %% "
      "(median)\n",
      wMin, w, 100.0 * (wMin - eMin) / eMin, 100.0 * (w - e) / e);
  const double ec = Median(engineCpu);
  std::printf(
      "processor time, median: engine %.2f ms, engine + log %.2f ms (%+.1f %%), window "
      "%.2f ms (%+.1f %%)\n",
      ec, Median(loggedCpu), 100.0 * (Median(loggedCpu) - ec) / ec, Median(windowedCpu),
      100.0 * (Median(windowedCpu) - ec) / ec);
  std::printf(
      "longest pause in the event loop during a run: %.1f ms (1 ms timer), longest event "
      "%.1f ms\n",
      longestPause, application.longestEventMs);
  std::printf("longest event: %s\n", qPrintable(application.longestEvent));

  // Stop: clicked 200 ms into the run; the time until the run has ended (its message shown and
  // the controls unlocked).
  if (e > 300) {
    std::vector<double> latencies;
    for (int i = 0; i < 5; ++i) {
      Enter(window, c);
      QElapsedTimer sinceStop;
      QTimer::singleShot(200, &window, [&] {
        window.findChild<QPushButton*>(QStringLiteral("stopButton"))->click();
        sinceStop.start();
      });
      ClickAndWaitForTheRun(window, calculate);
      latencies.push_back(static_cast<double>(sinceStop.nsecsElapsed()) / 1e6);
    }
    std::printf("stop to idle: median %.1f ms, longest %.1f ms\n", Median(latencies),
                *std::max_element(latencies.begin(), latencies.end()));
  }
  return 0;
}
