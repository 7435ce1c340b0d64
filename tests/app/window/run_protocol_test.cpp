#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>

#include "format/number_format.h"
#include "presentation/iteration_log.h"
#include "presentation/texts.h"
#include "solver/coefficient.h"
#include "window_test_support.h"

namespace orvanta::app {
namespace {

using testing::Control;
using testing::RecordingMessageBoxService;
using testing::SteppingClock;

const QString kIdle = QStringLiteral("Click 'Calculate C' to Start Iteration");

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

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

void Enter(MainFrm& window, const Inputs& inputs) {
  Control<QComboBox>(window, "PatternList")->setCurrentIndex(inputs.pattern);
  Control<QLineEdit>(window, "LDimBox")->setText(QString::fromLatin1(inputs.L));
  Control<QLineEdit>(window, "kLDimBox")->setText(QString::fromLatin1(inputs.kL));
  Control<QLineEdit>(window, "aLDimBox")->setText(QString::fromLatin1(inputs.aL));
  Control<QLineEdit>(window, "AngDimBox")->setText(QString::fromLatin1(inputs.angle));
}

void Click(MainFrm& window, const char* button) {
  QTest::mouseClick(Control<QPushButton>(window, button), Qt::LeftButton);
}

// The controls that a run locks, as the window's state shows them.
struct Locks {
  bool listEnabled;
  bool fieldsEditable;
  bool commandsEnabled;  // Calculate, Exit and Clear
  bool stopEnabled;
};

Locks LocksOf(const MainFrm& window) {
  Locks locks{};
  locks.listEnabled = Control<QComboBox>(window, "PatternList")->isEnabled();
  locks.fieldsEditable = true;
  for (const char* name : {"LDimBox", "kLDimBox", "aLDimBox", "AngDimBox"}) {
    locks.fieldsEditable = locks.fieldsEditable && !Control<QLineEdit>(window, name)->isReadOnly();
  }
  locks.commandsEnabled = true;
  for (const char* name : {"CalculateButton", "ExitButton", "ClearButton"}) {
    locks.commandsEnabled =
        locks.commandsEnabled && Control<QPushButton>(window, name)->isEnabled();
  }
  locks.stopEnabled = Control<QPushButton>(window, "StopButton")->isEnabled();
  return locks;
}

bool IsIdle(const MainFrm& window) {
  const Locks locks = LocksOf(window);
  return locks.listEnabled && locks.fieldsEditable && locks.commandsEnabled && locks.stopEnabled &&
         !window.runState().InProgress && !window.IsCalculating();
}

// The reference: the same search through the engine alone, logged by the same log component.
class LoggingObserver final : public SearchObserver {
 public:
  explicit LoggingObserver(IterationLog& log) : log_(log) {}
  void OnTrial(const TrialReport& report) override {
    log_.LogIteration(report.centerX, report.centerY);
  }

 private:
  IterationLog& log_;
};

}  // namespace

class RunProtocolTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { testing::PrepareTestEnvironment(); }

  void calculateWithEmptyFields() {
    RecordingMessageBoxService messages;
    MainFrm window(messages);
    window.InitializeWindow();
    window.show();
    bool idleDuringMessage = false;
    messages.onShow = [&](const RecordingMessageBoxService::Shown&) {
      const Locks locks = LocksOf(window);
      idleDuringMessage = !window.runState().InProgress && locks.listEnabled &&
                          locks.fieldsEditable && locks.commandsEnabled;
    };
    Click(window, "CalculateButton");

    for (const char* name : {"LDimBox", "kLDimBox", "aLDimBox", "AngDimBox"}) {
      QCOMPARE(Control<QLineEdit>(window, name)->text(), QStringLiteral("0.000 "));
    }
    QCOMPARE(Control<QLineEdit>(window, "CValueBox")->text(), QString());
    QCOMPARE(window.IterationLogText(), QString());
    QCOMPARE(messages.shown.size(), std::size_t{1});
    QCOMPARE(messages.shown[0].text, QStringLiteral("The value for L cannot be ZERO!"));
    QCOMPARE(messages.shown[0].title, QStringLiteral("Warning:"));
    QCOMPARE(messages.shown[0].icon, MessageIcon::Critical);
    // The window is unlocked before the warning shows.
    QVERIFY(idleDuringMessage);
    QVERIFY(IsIdle(window));
    QCOMPARE(Control<QLabel>(window, "ProgLab")->text(), kIdle);

    QVERIFY(window.close());
    QCOMPARE(messages.shown.size(), std::size_t{1});
  }

  // Only L given: the others are written as 0 and the builder gets kL = aL = angle = 0, a load
  // through the centroid of two lines of length 12.
  void calculateWithOnlyL() {
    RecordingMessageBoxService messages;
    MainFrm window(messages);
    window.InitializeWindow();
    Control<QLineEdit>(window, "LDimBox")->setText(QStringLiteral("12"));
    Click(window, "CalculateButton");

    QCOMPARE(Control<QLineEdit>(window, "LDimBox")->text(), QStringLiteral("12.000 "));
    for (const char* name : {"kLDimBox", "aLDimBox", "AngDimBox"}) {
      QCOMPARE(Control<QLineEdit>(window, name)->text(), QStringLiteral("0.000 "));
    }
    SearchObserver quiet;
    const CoefficientResult expected =
        ComputeCoefficient(PatternKind::ParallelVertical, 12, 0, 0, 0, quiet);
    QCOMPARE(expected.search.status, SearchStatus::Concentric);
    QCOMPARE(Control<QLineEdit>(window, "CValueBox")->text(), Q(FormatCoefficient(expected.C)));
    QCOMPARE(Control<QLabel>(window, "ProgLab")->text(),
             QStringLiteral("Instantaneous Center FOUND!"));
    QVERIFY(messages.shown.empty());
    QVERIFY(IsIdle(window));
  }

  // Each item of the list runs its own builder.
  void dispatchToTheEightBuilders() {
    QStringList expected;
    for (int index = 0; index < kPatternCount; ++index) {
      SearchObserver quiet;
      expected << Q(FormatCoefficient(
          ComputeCoefficient(static_cast<PatternKind>(index), 10, 6, 2, 20, quiet).C));
    }
    // Distinct results, so that a builder called for the wrong item shows.
    QCOMPARE(QSet<QString>(expected.begin(), expected.end()).size(), kPatternCount);

    RecordingMessageBoxService messages;
    MainFrm window(messages);
    window.InitializeWindow();
    for (int index = 0; index < kPatternCount; ++index) {
      Enter(window, {index, "10", "6", "2", "20"});
      Click(window, "CalculateButton");
      QCOMPARE(Control<QLineEdit>(window, "CValueBox")->text(), expected[index]);
    }
    QVERIFY(messages.shown.empty());
  }

  void finishedRunFocusesTheResult() {
    RecordingMessageBoxService messages;
    MainFrm window(messages);
    window.InitializeWindow();
    QVERIFY(testing::ShowActive(window));
    Enter(window, kQuickSearch);
    Control<QLineEdit>(window, "aLDimBox")->setFocus();
    Click(window, "CalculateButton");

    auto* result = Control<QLineEdit>(window, "CValueBox");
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
    const CoefficientResult expected =
        ComputeCoefficient(PatternKind::CLoadLeft, 10, 18, 1, 75, observer);
    QCOMPARE(expected.search.status, SearchStatus::Converged);

    RecordingMessageBoxService messages;
    SteppingClock clock(3);
    MainFrm window(messages, &clock);
    window.InitializeWindow();
    window.show();
    Enter(window, {5, "10", "18", "1", "75"});
    Click(window, "CalculateButton");

    QCOMPARE(window.IterationLogText(), Q(referenceSink.text()));
    QVERIFY(window.IterationLogText().contains(QStringLiteral("**Previous Iteration DELETED...[")));
    QCOMPARE(Control<QPlainTextEdit>(window, "IterationBox")->toPlainText(),
             Q(referenceSink.text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QCOMPARE(Control<QLineEdit>(window, "CValueBox")->text(),
             Q(FormatCoefficient(expected.C, separator)));
    QCOMPARE(Control<QLabel>(window, "ProgLab")->text(),
             Q(kStatusFoundPrefix) +
                 Q(CenterText(expected.search.centerX, expected.search.centerY, separator)));
    QCOMPARE(Control<QLineEdit>(window, "AngDimBox")->text(), QStringLiteral("75.000 "));
    testing::PrepareTestEnvironment();
  }

  // A second run appends to the log of the first when no field changed.
  void logOfASecondRunFollowsTheFirst() {
    RecordingMessageBoxService messages;
    SteppingClock clock(0);
    MainFrm window(messages, &clock);
    window.InitializeWindow();
    Enter(window, {6, "10", "18", "1", "89"});
    Click(window, "CalculateButton");
    const QString first = window.IterationLogText();
    QVERIFY(!first.isEmpty());
    Click(window, "CalculateButton");
    const QString both = window.IterationLogText();
    QCOMPARE(both.size(), 2 * first.size() + 4);
    QCOMPARE(both, first + QStringLiteral("\r\n\r\n") + first);
  }

  // While the search runs, the window serves its events: it shows the live estimate and the
  // status, and keeps the commands locked apart from Stop.
  void runningWindowIsLockedAndShowsProgress() {
    RecordingMessageBoxService messages;
    MainFrm window(messages);
    window.InitializeWindow();
    window.show();
    Enter(window, kLongSearch);
    Locks during{};
    QString estimate;
    QString status;
    bool inProgress = false;
    QTimer::singleShot(100, &window, [&] {
      during = LocksOf(window);
      estimate = Control<QLineEdit>(window, "CValueBox")->text();
      status = Control<QLabel>(window, "ProgLab")->text();
      inProgress = window.runState().InProgress;
      Click(window, "StopButton");
    });
    Click(window, "CalculateButton");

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
    MainFrm window(messages);
    window.InitializeWindow();
    QVERIFY(testing::ShowActive(window));
    Enter(window, kLongSearch);
    QString resultAtMessage = QStringLiteral("unset");
    QString logAtMessage;
    messages.onShow = [&](const RecordingMessageBoxService::Shown&) {
      resultAtMessage = Control<QLineEdit>(window, "CValueBox")->text();
      logAtMessage = window.IterationLogText();
    };
    // The click reaches the window in one of the search's yields, as a user's would.
    QTimer::singleShot(0, &window, [&] { Click(window, "StopButton"); });
    Click(window, "CalculateButton");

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

    QCOMPARE(Control<QLineEdit>(window, "CValueBox")->text(), QString());
    QCOMPARE(Control<QLabel>(window, "ProgLab")->text(), kIdle);
    QVERIFY(window.runState().StopRequested);
    QVERIFY(!window.runState().InProgress);
    QVERIFY(IsIdle(window));
    // The focus stays with the Stop button that was clicked.
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("StopButton"));

    // The next run resets the request and finishes.
    Enter(window, kQuickSearch);
    Click(window, "CalculateButton");
    QVERIFY(!window.runState().StopRequested);
    QVERIFY(!Control<QLineEdit>(window, "CValueBox")->text().isEmpty());
  }

  void closeIsRefusedDuringARun() {
    RecordingMessageBoxService messages;
    MainFrm window(messages);
    window.InitializeWindow();
    window.show();
    Enter(window, kMediumSearch);
    bool closed = true;
    QTimer::singleShot(0, &window, [&] { closed = window.close(); });
    Click(window, "CalculateButton");

    QVERIFY(!closed);
    QVERIFY(window.isVisible());
    QCOMPARE(messages.shown.size(), std::size_t{1});
    QCOMPARE(messages.shown[0].text,
             QStringLiteral("Cannot close while iteration is in progress..."));
    QCOMPARE(messages.shown[0].title, QStringLiteral("Orvanta Warning"));
    QCOMPARE(messages.shown[0].icon, MessageIcon::Exclamation);
    // The run went on undisturbed.
    SearchObserver quiet;
    const CoefficientResult expected =
        ComputeCoefficient(PatternKind::RectangleVertical, 1, 150, 3, 30, quiet);
    QCOMPARE(Control<QLineEdit>(window, "CValueBox")->text(), Q(FormatCoefficient(expected.C)));
    QVERIFY(IsIdle(window));
  }

  // A close after Stop, while the search is still finishing its trial, waits for the Calculate
  // command to end; the window stays whole for the search until then.
  void closeAfterStopWaitsForTheRunToEnd() {
    RecordingMessageBoxService messages;
    MainFrm window(messages);
    window.InitializeWindow();
    window.show();
    Enter(window, kLongSearch);
    bool closedAtOnce = true;
    bool visibleAtMessage = false;
    messages.onShow = [&](const RecordingMessageBoxService::Shown&) {
      visibleAtMessage = window.isVisible();
    };
    QTimer::singleShot(0, &window, [&] {
      Click(window, "StopButton");
      closedAtOnce = window.close();
    });
    Click(window, "CalculateButton");

    QVERIFY(!closedAtOnce);
    QCOMPARE(messages.shown.size(), std::size_t{1});
    QCOMPARE(messages.shown[0].text, QStringLiteral("Process Aborted !!!"));
    QVERIFY(visibleAtMessage);
    QVERIFY(!window.isVisible());
    QVERIFY(!window.IsCalculating());
  }

  void stopAndExitBetweenRuns() {
    RecordingMessageBoxService messages;
    MainFrm window(messages);
    window.InitializeWindow();
    window.show();
    Enter(window, kQuickSearch);
    Click(window, "CalculateButton");
    const QString result = Control<QLineEdit>(window, "CValueBox")->text();
    const QString log = window.IterationLogText();
    const QString status = Control<QLabel>(window, "ProgLab")->text();

    Click(window, "StopButton");
    QCOMPARE(Control<QLineEdit>(window, "CValueBox")->text(), result);
    QCOMPARE(window.IterationLogText(), log);
    QCOMPARE(Control<QLabel>(window, "ProgLab")->text(), status);
    QVERIFY(IsIdle(window));

    Click(window, "ExitButton");
    QVERIFY(!window.isVisible());
    QVERIFY(messages.shown.empty());
  }

  void clearAfterARun() {
    RecordingMessageBoxService messages;
    MainFrm window(messages);
    window.InitializeWindow();
    Enter(window, kQuickSearch);
    Click(window, "CalculateButton");
    QVERIFY(!window.IterationLogText().isEmpty());
    Click(window, "ClearButton");
    for (const char* name : {"LDimBox", "kLDimBox", "aLDimBox", "AngDimBox", "CValueBox"}) {
      QCOMPARE(Control<QLineEdit>(window, name)->text(), QString());
    }
    QCOMPARE(window.IterationLogText(), QString());
    QCOMPARE(Control<QPlainTextEdit>(window, "IterationBox")->toPlainText(), QString());
    QCOMPARE(Control<QLabel>(window, "ProgLab")->text(), kIdle);
    QCOMPARE(Control<QLineEdit>(window, "xLLab")->text(), QStringLiteral("N.A."));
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
    MainFrm window(messages);
    window.InitializeWindow();
    Control<QComboBox>(window, "PatternList")->setCurrentIndex(2);
    Control<QLineEdit>(window, "LDimBox")->setText(L);
    Control<QLineEdit>(window, "kLDimBox")->setText(kL);
    Control<QLineEdit>(window, "aLDimBox")->setText(QStringLiteral("3"));
    Click(window, "CalculateButton");

    QCOMPARE(messages.shown.size(), std::size_t{1});
    QVERIFY2(messages.shown[0].text.contains(message), qPrintable(messages.shown[0].text));
    QCOMPARE(messages.shown[0].icon, MessageIcon::Exclamation);
    QCOMPARE(Control<QLineEdit>(window, "CValueBox")->text(), QString());
    QCOMPARE(Control<QLabel>(window, "ProgLab")->text(), kIdle);
    QVERIFY(IsIdle(window));
  }

  // A center far from the group gives a found text longer than the message board: it wraps and
  // stays whole within the board.
  void longFoundTextStaysOnTheBoard() {
    RecordingMessageBoxService messages;
    MainFrm window(messages);
    window.InitializeWindow();
    Enter(window, {7, "10", "18", "0.1", "89"});
    Click(window, "CalculateButton");
    SearchObserver quiet;
    const CoefficientResult expected =
        ComputeCoefficient(PatternKind::InvertedLLeft, 10, 18, 0.1, 89, quiet);
    QCOMPARE(expected.search.status, SearchStatus::Converged);
    const auto* status = Control<QLabel>(window, "ProgLab");
    QCOMPARE(status->text(), Q(kStatusFoundPrefix) +
                                 Q(CenterText(expected.search.centerX, expected.search.centerY)));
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
    Click(window, "ClearButton");
    QCOMPARE(status->geometry(), QRect(3, 39, 223, 22));
  }

  // The check box and the banner stay usable during a run.
  void onTopAndAboutDuringARun() {
    RecordingMessageBoxService messages;
    MainFrm window(messages);
    window.InitializeWindow();
    window.show();
    Enter(window, kLongSearch);
    int aboutRequests = 0;
    connect(&window, &MainFrm::aboutRequested, &window, [&] { ++aboutRequests; });
    QTimer::singleShot(0, &window, [&] {
      QTest::mouseClick(Control<QCheckBox>(window, "mnuOnTop"), Qt::LeftButton);
      QTest::mouseClick(Control<QWidget>(window, "Label1"), Qt::LeftButton, {}, QPoint(200, 10));
      Click(window, "StopButton");
    });
    Click(window, "CalculateButton");
    QVERIFY(Control<QCheckBox>(window, "mnuOnTop")->isChecked());
    QCOMPARE(aboutRequests, 1);
  }
};

}  // namespace orvanta::app

QTEST_MAIN(orvanta::app::RunProtocolTest)
#include "run_protocol_test.moc"
