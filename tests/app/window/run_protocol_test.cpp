#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "drawing/drawing.h"
#include "format/number_format.h"
#include "presentation/drawing_texts.h"
#include "presentation/iteration_log.h"
#include "presentation/texts.h"
#include "solver/solve_case.h"
#include "window_test_support.h"

namespace orvanta::app {
namespace {

using testing::CalculateAndWait;
using testing::Control;
using testing::EnterPattern;
using testing::Q;
using testing::RecordingMessageBoxService;
using testing::SteppingClock;

const QString kIdle = QStringLiteral("Click 'Calculate C' to Start Iteration");

struct Inputs {
  int pattern;
  const char* L;
  const char* kL;
  const char* aL;
  const char* angle;
};

// A search of about a thousand trials that stops within a fraction of a second.
constexpr Inputs kQuickSearch = {4, "100", "1", "5", "45"};
// A search of about half a second, long enough for the window to serve its events many times.
constexpr Inputs kMediumSearch = {2, "1", "150", "3", "30"};
// A search of about two seconds: some 16 000 weld elements in each of a thousand trials.
constexpr Inputs kLongSearch = {2, "1", "500", "3", "30"};

CaseResult EngineResult(const Inputs& inputs, SearchObserver& observer) {
  return SolveCase(PatternCase{static_cast<PatternKind>(inputs.pattern), std::atof(inputs.L),
                               std::atof(inputs.kL), std::atof(inputs.aL), std::atof(inputs.angle)},
                   observer);
}

// The status of a found center: xRo and yRo as the log writes them (the centroid seen from the
// center) and, on a line of its own, where the center lies from the centroid as the pattern's
// sketch shows the group.
QString FoundStatus(const CaseResult& result, const std::string& sep = ".") {
  return QString::fromStdString(
      std::string(kStatusFoundPrefix) +
      CenterText(result.centroidFromCenter.X, result.centroidFromCenter.Y, sep) + "\n" +
      CenterPlaceText(result.ic->X, result.ic->Y, sep));
}

void Enter(MainWindow& window, const Inputs& inputs) {
  EnterPattern(window, inputs.pattern, QString::fromLatin1(inputs.L), QString::fromLatin1(inputs.kL),
               QString::fromLatin1(inputs.aL), QString::fromLatin1(inputs.angle));
}

void Click(MainWindow& window, const char* button) {
  QTest::mouseClick(Control<QPushButton>(window, button), Qt::LeftButton);
}

// The controls that a run locks, as the window's state shows them.
struct Locks {
  bool listEnabled;
  bool fieldsEditable;
  bool commandsEnabled;  // Calculate, Exit and Clear
  bool stopEnabled;
};

Locks LocksOf(const MainWindow& window) {
  Locks locks{};
  locks.listEnabled = Control<QComboBox>(window, "patternList")->isEnabled();
  locks.fieldsEditable = true;
  for (const char* name :
       {"lengthField", "secondDimensionField", "eccentricityField", "angleField"}) {
    locks.fieldsEditable = locks.fieldsEditable && !Control<QLineEdit>(window, name)->isReadOnly();
  }
  locks.commandsEnabled = true;
  for (const char* name : {"calculateButton", "exitButton", "clearButton"}) {
    locks.commandsEnabled =
        locks.commandsEnabled && Control<QPushButton>(window, name)->isEnabled();
  }
  locks.stopEnabled = Control<QPushButton>(window, "stopButton")->isEnabled();
  return locks;
}

bool IsIdle(const MainWindow& window) {
  const Locks locks = LocksOf(window);
  return locks.listEnabled && locks.fieldsEditable && locks.commandsEnabled && locks.stopEnabled &&
         !window.runState().InProgress && !window.IsCalculating();
}

// The reference: the same search through the engine alone, logged by the same log component.
class LoggingObserver final : public SearchObserver {
 public:
  explicit LoggingObserver(IterationLog& log) : log_(log) {}
  void OnTrial(const TrialReport& report) override {
    log_.LogIteration(report.centroidFromCenter.X, report.centroidFromCenter.Y);
  }

 private:
  IterationLog& log_;
};

int LoggedTrials(const QString& log) {
  return static_cast<int>(log.count(QStringLiteral("Iterating Instantaneous Center:")));
}

// Waits until the running search has shown its first estimate.
bool WaitForProgress(const MainWindow& window) {
  auto* result = Control<QLineEdit>(window, "resultField");
  return QTest::qWaitFor([&] { return !result->text().isEmpty(); }, 20000);
}

}  // namespace

class RunProtocolTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { testing::PrepareTestEnvironment(); }

  void calculateWithEmptyFields() {
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    window.show();
    bool idleDuringMessage = false;
    messages.onShow = [&](const RecordingMessageBoxService::Shown&) {
      const Locks locks = LocksOf(window);
      idleDuringMessage = !window.runState().InProgress && locks.listEnabled &&
                          locks.fieldsEditable && locks.commandsEnabled;
    };
    QVERIFY(CalculateAndWait(window));

    for (const char* name :
         {"lengthField", "secondDimensionField", "eccentricityField", "angleField"}) {
      QCOMPARE(Control<QLineEdit>(window, name)->text(), QStringLiteral("0.000 "));
    }
    QCOMPARE(Control<QLineEdit>(window, "resultField")->text(), QString());
    QCOMPARE(window.IterationLogText(), QString());
    QCOMPARE(messages.shown.size(), std::size_t{1});
    QCOMPARE(messages.shown[0].text, QStringLiteral("The value for L cannot be ZERO!"));
    QCOMPARE(messages.shown[0].title, QStringLiteral("Warning:"));
    QCOMPARE(messages.shown[0].icon, MessageIcon::Critical);
    // The window is unlocked before the warning shows.
    QVERIFY(idleDuringMessage);
    QVERIFY(IsIdle(window));
    QCOMPARE(Control<QLabel>(window, "statusLabel")->text(), kIdle);

    QVERIFY(window.close());
    QCOMPARE(messages.shown.size(), std::size_t{1});
  }

  // Only L given: the others are written as 0 and the search gets kL = aL = angle = 0, a load
  // through the centroid of two lines of length 12.
  void calculateWithOnlyL() {
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    Control<QLineEdit>(window, "lengthField")->setText(QStringLiteral("12"));
    QVERIFY(CalculateAndWait(window));

    QCOMPARE(Control<QLineEdit>(window, "lengthField")->text(), QStringLiteral("12.000 "));
    for (const char* name : {"secondDimensionField", "eccentricityField", "angleField"}) {
      QCOMPARE(Control<QLineEdit>(window, name)->text(), QStringLiteral("0.000 "));
    }
    SearchObserver quiet;
    const CaseResult expected =
        SolveCase(PatternCase{PatternKind::ParallelVertical, 12, 0, 0, 0}, quiet);
    QCOMPARE(expected.status, SearchStatus::Concentric);
    QCOMPARE(Control<QLineEdit>(window, "resultField")->text(), Q(FormatCoefficient(expected.C)));
    QCOMPARE(Control<QLabel>(window, "statusLabel")->text(),
             QStringLiteral("Instantaneous Center FOUND!"));
    QVERIFY(messages.shown.empty());
    QVERIFY(IsIdle(window));
  }

  // Each item of the list runs the search of its own pattern.
  void eachItemRunsItsPattern() {
    QStringList expected;
    for (PatternKind kind : AllPatterns()) {
      SearchObserver quiet;
      expected << Q(FormatCoefficient(SolveCase(PatternCase{kind, 10, 6, 2, 20}, quiet).C));
    }
    // Distinct results, so that a search run for the wrong item shows.
    QCOMPARE(QSet<QString>(expected.begin(), expected.end()).size(), kPatternCount);

    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    for (int index = 0; index < kPatternCount; ++index) {
      Enter(window, {index, "10", "6", "2", "20"});
      QVERIFY(CalculateAndWait(window));
      QCOMPARE(Control<QLineEdit>(window, "resultField")->text(), expected[index]);
    }
    QVERIFY(messages.shown.empty());
  }

  void finishedRunFocusesTheResult() {
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    QVERIFY(testing::ShowActive(window));
    Enter(window, kQuickSearch);
    Control<QLineEdit>(window, "eccentricityField")->setFocus();
    QVERIFY(CalculateAndWait(window));

    auto* result = Control<QLineEdit>(window, "resultField");
    QCOMPARE(QApplication::focusWidget(), result);
    const QString text = result->text();
    QVERIFY(text.endsWith(QLatin1Char(' ')));
    QCOMPARE(text.size() - text.trimmed().size(), 1);
    QCOMPARE(result->selectionStart(), 0);
    QCOMPARE(result->selectedText(), text.trimmed());
    QVERIFY(text.trimmed().split(QLatin1Char('.')).value(1).size() == 7);
    QVERIFY(!window.runState().StopRequested);
    QVERIFY(IsIdle(window));
  }

  // The run display against the engine alone: the same C, the same status text, and a log whose
  // text is exactly the log component's, clearings included (the clock moves on 3 s per read),
  // in the regional settings' decimal separator.
  void runDisplayMatchesTheEngine_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("point") << QLocale(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("comma") << QLocale(QLocale::German, QLocale::Germany);
  }

  void runDisplayMatchesTheEngine() {
    QFETCH(QLocale, locale);
    QLocale::setDefault(locale);
    const std::string separator = locale.decimalPoint().toStdString();

    SteppingClock referenceClock(3);
    StringLogSink referenceSink;
    IterationLog referenceLog(referenceClock, referenceSink, separator);
    referenceLog.StartRun();
    LoggingObserver observer(referenceLog);
    const CaseResult expected =
        SolveCase(PatternCase{PatternKind::CLoadLeft, 10, 18, 1, 75}, observer);
    QCOMPARE(expected.status, SearchStatus::Converged);

    RecordingMessageBoxService messages;
    SteppingClock clock(3);
    MainWindow window(messages, &clock);
    window.InitializeWindow();
    window.show();
    Enter(window, {5, "10", "18", "1", "75"});
    QVERIFY(CalculateAndWait(window));

    QCOMPARE(window.IterationLogText(), Q(referenceSink.text()));
    QVERIFY(window.IterationLogText().contains(QStringLiteral("**Previous Iteration DELETED...[")));
    QCOMPARE(Control<QPlainTextEdit>(window, "iterationLog")->toPlainText(),
             Q(referenceSink.text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QCOMPARE(Control<QLineEdit>(window, "resultField")->text(),
             Q(FormatCoefficient(expected.C, separator)));
    QCOMPARE(Control<QLabel>(window, "statusLabel")->text(),
             FoundStatus(expected, separator));
    QCOMPARE(Control<QLineEdit>(window, "angleField")->text(), QStringLiteral("75.000 "));
    testing::PrepareTestEnvironment();
  }

  // A second run appends to the log of the first when no field changed.
  void logOfASecondRunFollowsTheFirst() {
    RecordingMessageBoxService messages;
    SteppingClock clock(0);
    MainWindow window(messages, &clock);
    window.InitializeWindow();
    Enter(window, {6, "10", "18", "1", "89"});
    QVERIFY(CalculateAndWait(window));
    const QString first = window.IterationLogText();
    QVERIFY(!first.isEmpty());
    QVERIFY(CalculateAndWait(window));
    const QString both = window.IterationLogText();
    QCOMPARE(both.size(), 2 * first.size() + 4);
    QCOMPARE(both, first + QStringLiteral("\r\n\r\n") + first);
  }

  // While the search runs, the window serves its events: it shows the live estimate and the
  // status, and keeps the commands locked apart from Stop.
  void runningWindowIsLockedAndShowsProgress() {
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    window.show();
    Enter(window, kLongSearch);
    QSignalSpy finished(&window, &MainWindow::runFinished);
    Click(window, "calculateButton");
    QVERIFY(WaitForProgress(window));
    const Locks during = LocksOf(window);
    const QString estimate = Control<QLineEdit>(window, "resultField")->text();
    const QString status = Control<QLabel>(window, "statusLabel")->text();
    const bool inProgress = window.runState().InProgress;
    QVERIFY(window.IsCalculating());
    QCOMPARE(finished.count(), 0);
    Click(window, "stopButton");
    QVERIFY(finished.wait(20000));

    QVERIFY(inProgress);
    QVERIFY(!during.listEnabled);
    QVERIFY(!during.fieldsEditable);
    QVERIFY(!during.commandsEnabled);
    QVERIFY(during.stopEnabled);
    QCOMPARE(status, QStringLiteral("Calculating INSTANTANEOUS CENTER..."));
    QVERIFY(estimate.endsWith(QLatin1Char(' ')));
    QVERIFY(estimate.trimmed().toDouble() > 0);
    QVERIFY(IsIdle(window));
  }

  void stopDuringASearch() {
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    QVERIFY(testing::ShowActive(window));
    Enter(window, kLongSearch);
    QString resultAtMessage = QStringLiteral("unset");
    QString logAtMessage;
    messages.onShow = [&](const RecordingMessageBoxService::Shown&) {
      resultAtMessage = Control<QLineEdit>(window, "resultField")->text();
      logAtMessage = window.IterationLogText();
    };
    // Stop at once: the search ends at the end of its first trial or soon after.
    QSignalSpy finished(&window, &MainWindow::runFinished);
    Click(window, "calculateButton");
    Click(window, "stopButton");
    QVERIFY(finished.wait(20000));

    QCOMPARE(messages.shown.size(), std::size_t{1});
    QCOMPARE(messages.shown[0].text, QStringLiteral("Process Aborted !!!"));
    QCOMPARE(messages.shown[0].title, QStringLiteral("For your Info:"));
    QCOMPARE(messages.shown[0].icon, MessageIcon::Exclamation);
    // The last trial was logged and shown before the result box was emptied.
    QCOMPARE(resultAtMessage, QString());
    QVERIFY(logAtMessage.startsWith(QStringLiteral("\u2022\u00bb\u00bb Iterating")));
    QVERIFY(logAtMessage.contains(QStringLiteral("      yRo    =     ")));
    QCOMPARE(window.IterationLogText(), logAtMessage);
    // Stopped well before the search's thousand trials.
    QVERIFY(logAtMessage.count(QStringLiteral("Iterating Instantaneous Center:")) < 500);

    QCOMPARE(Control<QLineEdit>(window, "resultField")->text(), QString());
    QCOMPARE(Control<QLabel>(window, "statusLabel")->text(), kIdle);
    QVERIFY(window.runState().StopRequested);
    QVERIFY(!window.runState().InProgress);
    QVERIFY(IsIdle(window));
    // The focus stays with the Stop button that was clicked.
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("stopButton"));

    // The next run resets the request and finishes.
    Enter(window, kQuickSearch);
    QVERIFY(CalculateAndWait(window));
    QVERIFY(!window.runState().StopRequested);
    QVERIFY(!Control<QLineEdit>(window, "resultField")->text().isEmpty());
  }

  void closeIsRefusedDuringARun() {
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    window.show();
    Enter(window, kMediumSearch);
    QSignalSpy finished(&window, &MainWindow::runFinished);
    Click(window, "calculateButton");
    const bool closed = window.close();
    QVERIFY(window.IsCalculating());
    QVERIFY(finished.wait(20000));

    QVERIFY(!closed);
    QVERIFY(window.isVisible());
    QCOMPARE(messages.shown.size(), std::size_t{1});
    QCOMPARE(messages.shown[0].text,
             QStringLiteral("Cannot close while iteration is in progress..."));
    QCOMPARE(messages.shown[0].title, QStringLiteral("Orvanta Warning"));
    QCOMPARE(messages.shown[0].icon, MessageIcon::Exclamation);
    // The run went on undisturbed.
    SearchObserver quiet;
    const CaseResult expected = EngineResult(kMediumSearch, quiet);
    QCOMPARE(Control<QLineEdit>(window, "resultField")->text(), Q(FormatCoefficient(expected.C)));
    QVERIFY(IsIdle(window));
  }

  // A close after Stop, while the worker is still finishing its trial, waits for the run to end;
  // the window stays whole for the search until then, and the message is shown first.
  void closeAfterStopWaitsForTheRunToEnd() {
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    window.show();
    Enter(window, kLongSearch);
    bool visibleAtMessage = false;
    messages.onShow = [&](const RecordingMessageBoxService::Shown&) {
      visibleAtMessage = window.isVisible();
    };
    QSignalSpy finished(&window, &MainWindow::runFinished);
    Click(window, "calculateButton");
    QVERIFY(WaitForProgress(window));
    Click(window, "stopButton");
    const bool closedAtOnce = window.close();
    QVERIFY(window.isVisible());
    QVERIFY(finished.wait(20000));

    QVERIFY(!closedAtOnce);
    QCOMPARE(messages.shown.size(), std::size_t{1});
    QCOMPARE(messages.shown[0].text, QStringLiteral("Process Aborted !!!"));
    QVERIFY(visibleAtMessage);
    QVERIFY(!window.isVisible());
    QVERIFY(!window.IsCalculating());
  }

  void stopAndExitBetweenRuns() {
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    window.show();
    Enter(window, kQuickSearch);
    QVERIFY(CalculateAndWait(window));
    const QString result = Control<QLineEdit>(window, "resultField")->text();
    const QString log = window.IterationLogText();
    const QString status = Control<QLabel>(window, "statusLabel")->text();

    Click(window, "stopButton");
    QCOMPARE(Control<QLineEdit>(window, "resultField")->text(), result);
    QCOMPARE(window.IterationLogText(), log);
    QCOMPARE(Control<QLabel>(window, "statusLabel")->text(), status);
    QVERIFY(IsIdle(window));

    Click(window, "exitButton");
    QVERIFY(!window.isVisible());
    QVERIFY(messages.shown.empty());
  }

  void clearAfterARun() {
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    Enter(window, kQuickSearch);
    QVERIFY(CalculateAndWait(window));
    QVERIFY(!window.IterationLogText().isEmpty());
    Click(window, "clearButton");
    for (const char* name : {"lengthField", "secondDimensionField", "eccentricityField",
                             "angleField", "resultField"}) {
      QCOMPARE(Control<QLineEdit>(window, name)->text(), QString());
    }
    QCOMPARE(window.IterationLogText(), QString());
    QCOMPARE(Control<QPlainTextEdit>(window, "iterationLog")->toPlainText(), QString());
    QCOMPARE(Control<QLabel>(window, "statusLabel")->text(), kIdle);
    QCOMPARE(Control<QLineEdit>(window, "centroidXField")->text(), QStringLiteral("N.A."));
  }

  // A search that cannot be carried out says why; the window is left idle with no result.
  void failedSearch_data() {
    QTest::addColumn<QString>("L");
    QTest::addColumn<QString>("kL");
    QTest::addColumn<QString>("message");
    QTest::newRow("too many elements") << "1"
                                       << "1000000"
                                       << "too large";
    QTest::newRow("cannot be scaled") << "1e300"
                                      << "1e-300"
                                      << "out of range";
  }

  void failedSearch() {
    QFETCH(QString, L);
    QFETCH(QString, kL);
    QFETCH(QString, message);
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    Control<QComboBox>(window, "patternList")->setCurrentIndex(2);
    Control<QLineEdit>(window, "lengthField")->setText(L);
    Control<QLineEdit>(window, "secondDimensionField")->setText(kL);
    Control<QLineEdit>(window, "eccentricityField")->setText(QStringLiteral("3"));
    QVERIFY(CalculateAndWait(window));

    QCOMPARE(messages.shown.size(), std::size_t{1});
    QVERIFY2(messages.shown[0].text.contains(message), qPrintable(messages.shown[0].text));
    QCOMPARE(messages.shown[0].icon, MessageIcon::Exclamation);
    QCOMPARE(Control<QLineEdit>(window, "resultField")->text(), QString());
    QCOMPARE(Control<QLabel>(window, "statusLabel")->text(), kIdle);
    QVERIFY(IsIdle(window));
  }

  // A center far from the group (a symmetric group loaded a millionth of its length off its
  // centroid) gives a found text longer than the message board: it wraps and stays whole within
  // the board.
  void longFoundTextStaysOnTheBoard() {
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    Enter(window, {0, "10", "10", "0.000001", "30"});
    QVERIFY(CalculateAndWait(window));
    SearchObserver quiet;
    const CaseResult expected =
        SolveCase(PatternCase{PatternKind::ParallelVertical, 10, 10, 0.000001, 30}, quiet);
    QCOMPARE(expected.status, SearchStatus::Converged);
    const auto* status = Control<QLabel>(window, "statusLabel");
    // Its numbers are long enough to take two lines each: the place follows on the same line.
    QString text = FoundStatus(expected);
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    QCOMPARE(status->text(), text);
    const QFontMetrics metrics(status->font());
    QVERIFY(metrics.horizontalAdvance(status->text()) > status->width());
    const QRect needed = metrics.boundingRect(QRect(0, 0, status->width(), 1000),
                                              Qt::AlignHCenter | Qt::TextWordWrap, status->text());
    QVERIFY(needed.height() <= status->height());
    QVERIFY(status->parentWidget()->rect().contains(status->geometry()));
    // Below the board's header caption.
    for (const QLabel* label : status->parentWidget()->findChildren<QLabel*>()) {
      if (label->text() == QStringLiteral("Message Board")) {
        QVERIFY(status->geometry().top() > label->geometry().bottom());
      }
    }

    // A short text returns to the design box.
    Click(window, "clearButton");
    QCOMPARE(status->geometry(), QRect(3, 39, 223, 22));
  }

  // The check box and the banner stay usable during a run.
  void onTopAndAboutDuringARun() {
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    window.show();
    Enter(window, kLongSearch);
    int aboutRequests = 0;
    connect(&window, &MainWindow::aboutRequested, &window, [&] { ++aboutRequests; });
    QSignalSpy finished(&window, &MainWindow::runFinished);
    Click(window, "calculateButton");
    QVERIFY(WaitForProgress(window));
    QTest::mouseClick(Control<QCheckBox>(window, "stayOnTopCheck"), Qt::LeftButton);
    QTest::mouseClick(Control<QWidget>(window, "bannerTitle"), Qt::LeftButton, {}, QPoint(200, 10));
    QVERIFY(window.runState().InProgress);
    Click(window, "stopButton");
    QVERIFY(finished.wait(20000));
    QVERIFY(Control<QCheckBox>(window, "stayOnTopCheck")->isChecked());
    QCOMPARE(aboutRequests, 1);
  }

  // Stop in the middle of a long search: the search ends early, its last trial is shown, and the
  // message comes once however long the window goes on.
  void stopMidwayEndsTheSearchWithOneMessage() {
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    window.show();
    Enter(window, kLongSearch);
    QSignalSpy finished(&window, &MainWindow::runFinished);
    Click(window, "calculateButton");
    QVERIFY(WaitForProgress(window));
    QCOMPARE(Control<QLabel>(window, "statusLabel")->text(), Q(kStatusCalculating));
    const int shownBeforeStop = LoggedTrials(window.IterationLogText());
    Click(window, "stopButton");
    QVERIFY(finished.wait(20000));
    QTest::qWait(3 * MainWindow::kDisplayIntervalMs);

    QCOMPARE(finished.count(), 1);
    QCOMPARE(messages.shown.size(), std::size_t{1});
    QCOMPARE(messages.shown[0].text, Q(kMessageAborted));
    const int logged = LoggedTrials(window.IterationLogText());
    QVERIFY(logged >= shownBeforeStop);
    QVERIFY(logged >= 1);
    // The whole search takes about a thousand trials.
    QVERIFY2(logged < 900, qPrintable(QString::number(logged)));
    QCOMPARE(Control<QLineEdit>(window, "resultField")->text(), QString());
    QCOMPARE(Control<QLabel>(window, "statusLabel")->text(), kIdle);
    QVERIFY(IsIdle(window));
  }

  // A search long enough for the display to be brought up to date many times: the log shown in
  // pieces is exactly the engine's log, and the estimate and status end as the engine's.
  void logShownInPiecesIsTheEnginesLog() {
    SteppingClock referenceClock(0);
    StringLogSink referenceSink;
    IterationLog referenceLog(referenceClock, referenceSink);
    referenceLog.StartRun();
    LoggingObserver observer(referenceLog);
    const CaseResult expected = EngineResult(kMediumSearch, observer);
    QCOMPARE(expected.status, SearchStatus::Converged);

    RecordingMessageBoxService messages;
    SteppingClock clock(0);
    MainWindow window(messages, &clock);
    window.InitializeWindow();
    window.show();
    Enter(window, kMediumSearch);
    auto* box = Control<QPlainTextEdit>(window, "iterationLog");
    int updates = 0;
    connect(box, &QPlainTextEdit::textChanged, &window, [&] { ++updates; });
    QVERIFY(CalculateAndWait(window));

    QVERIFY2(updates > 1, qPrintable(QString::number(updates)));
    QCOMPARE(LoggedTrials(window.IterationLogText()), static_cast<int>(expected.trials));
    QCOMPARE(window.IterationLogText(), Q(referenceSink.text()));
    QCOMPARE(Control<QLineEdit>(window, "resultField")->text(), Q(FormatCoefficient(expected.C)));
    QCOMPARE(Control<QLabel>(window, "statusLabel")->text(),
             FoundStatus(expected));
    QVERIFY(messages.shown.empty());
  }

  // A window taken apart while its search runs stops the search and waits for its worker.
  void windowDestroyedDuringARun() {
    RecordingMessageBoxService messages;
    auto window = std::make_unique<MainWindow>(messages);
    window->InitializeWindow();
    window->show();
    Enter(*window, kLongSearch);
    Click(*window, "calculateButton");
    QVERIFY(WaitForProgress(*window));
    QPointer<QWidget> guard(Control<QWidget>(*window, "iterationLog"));
    window.reset();
    QVERIFY(guard.isNull());
    // Nothing of the run reaches a message box once the window is gone.
    QTest::qWait(3 * MainWindow::kDisplayIntervalMs);
    QVERIFY(messages.shown.empty());
  }
};

}  // namespace orvanta::app

QTEST_MAIN(orvanta::app::RunProtocolTest)
#include "run_protocol_test.moc"
