#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "app/design/design_panel.h"
#include "app/group_editor/group_editor.h"
#include "format/number_format.h"
#include "presentation/input_texts.h"
#include "presentation/texts.h"
#include "solver/solve_case.h"
#include "solver/input_range.h"
#include "platform_fakes.h"
#include "window_test_support.h"

namespace orvanta::app {
namespace {

using testing::CalculateAndWait;
using testing::Control;
using testing::EnterPattern;
using testing::Q;
using testing::RecordingMessageBoxService;

// Every control of the window with its place in the window, by class, name and order.
QMap<QString, QRect> Geometries(const MainWindow& window) {
  QMap<QString, QRect> geometries;
  int index = 0;
  for (const QWidget* w : window.findChildren<QWidget*>()) {
    if (w->window() != &window || !w->isVisibleTo(&window)) continue;
    const QString key = QStringLiteral("%1 %2 %3")
                            .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                                 QString::number(index++));
    geometries.insert(key, QRect(w->mapTo(&window, QPoint(0, 0)), w->size()));
  }
  return geometries;
}

}  // namespace

class ResultAndDesignTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { testing::PrepareTestEnvironment(); }

  // The new controls stand where nothing else stands, inside the window, and neither opening the
  // design panel nor showing the note moves any control.
  void newControlsMoveNothing() {
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    QVERIFY(testing::ShowActive(window));
    QCOMPARE(window.size(), QSize(525, 629));
    for (const char* name : {"designButton", "modelList", "equilibriumNote"}) {
      const QWidget* added = Control<QWidget>(window, name);
      QVERIFY2(added != nullptr, name);
      const QWidget* parent = added->parentWidget();
      QVERIFY2(parent->rect().contains(added->geometry()), name);
      for (const QWidget* other : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other == added || other->isWindow()) continue;
        // The model list sits in the result panel's header bar, right of its caption.
        QVERIFY2(!other->geometry().intersects(added->geometry()),
                 qPrintable(QString::fromLatin1(name) + QLatin1Char(' ') + other->objectName() +
                            QLatin1Char(' ') + other->metaObject()->className()));
      }
    }
    auto* resultPanel = Control<QWidget>(window, "resultPanel");
    const QRect header(1, 1, resultPanel->width() - 2, 22);
    QVERIFY(header.contains(Control<QWidget>(window, "modelList")->geometry()));
    QVERIFY(!Control<QWidget>(window, "equilibriumNote")->isVisible());
    QVERIFY(window.Design() == nullptr);

    const QMap<QString, QRect> closed = Geometries(window);
    Control<QPushButton>(window, "designButton")->click();
    QVERIFY(window.Design() != nullptr && window.Design()->isVisible());
    QCOMPARE(Geometries(window), closed);
    QCOMPARE(window.size(), QSize(525, 629));
  }

  void captions() {
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    QCOMPARE(Control<QLabel>(window, "resultCaption")->text(),
             QStringLiteral("Weld Group Coefficient, C"));
    auto* models = Control<QComboBox>(window, "modelList");
    QCOMPARE(models->count(), 2);
    QCOMPARE(models->itemText(0), QStringLiteral("Reference model"));
    QCOMPARE(models->itemText(1), QStringLiteral("Refined model"));
    QCOMPARE(models->currentIndex(), 0);
    QCOMPARE(window.SelectedModel().kind, ModelKind::Reference);
    auto* design = Control<QPushButton>(window, "designButton");
    QVERIFY(design->isCheckable());
    QCOMPARE(design->text(), QStringLiteral("&Design"));
  }

  // The design panel is a tool window of the main window: the button opens and closes it, its
  // own close button unchecks the button.
  void designPanelOpensAndCloses() {
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    QVERIFY(testing::ShowActive(window));
    auto* button = Control<QPushButton>(window, "designButton");
    button->click();
    DesignPanel* panel = window.Design();
    QVERIFY(panel != nullptr);
    QVERIFY(panel->isVisible());
    QVERIFY(panel->isWindow());
    QCOMPARE(panel->parentWidget(), &window);
    // A window of the main window's own, not a tool window kept above other programs, unless
    // "Always Stay On Top" is set.
    QCOMPARE(panel->windowType(), Qt::Window);
    QVERIFY(!panel->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(button->isChecked());
    QVERIFY(!panel->HasCoefficient());
    panel->close();
    QVERIFY(!panel->isVisible());
    QVERIFY(!button->isChecked());
    button->click();
    QVERIFY(panel->isVisible());
    QCOMPARE(window.Design(), panel);
    button->click();
    QVERIFY(!panel->isVisible());
  }

  // Each run gives the panel its C with the inputs and the model; a change of an input, the
  // pattern or the model takes it away. Either model's C is the engine's.
  void designPanelFollowsTheRuns_data() {
    QTest::addColumn<int>("model");
    QTest::newRow("reference") << 0;
    QTest::newRow("refined") << 1;
  }

  void designPanelFollowsTheRuns() {
    QFETCH(int, model);
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    Control<QPushButton>(window, "designButton")->click();
    DesignPanel* panel = window.Design();
    panel->findChild<QLineEdit*>(QStringLiteral("loadField"))->setText(QStringLiteral("100"));
    Control<QComboBox>(window, "modelList")->setCurrentIndex(model);
    EnterPattern(window, 4, QStringLiteral("10"), QStringLiteral("5"), QStringLiteral("2.5"),
          QStringLiteral("0"));
    QVERIFY(CalculateAndWait(window));
    QCOMPARE(messages.shown.size(), std::size_t{0});

    SearchObserver quiet;
    SearchOptions options;
    options.model = model == 1 ? ElementModel::Refined() : ElementModel::Reference();
    const CaseResult expected =
        SolveCase(PatternCase{PatternKind::CLoadRight, 10, 5, 2.5, 0}, quiet, options);
    QCOMPARE(Control<QLineEdit>(window, "resultField")->text(), Q(FormatCoefficient(expected.C)));
    QVERIFY(panel->HasCoefficient());
    const std::optional<DesignInput> input = panel->CurrentInput();
    QVERIFY(input.has_value());
    QCOMPARE(input->C, expected.C);
    QCOMPARE(input->l, 10.0);
    const QString said = panel->findChild<QLabel*>(QStringLiteral("coefficientLabel"))->text();
    QVERIFY2(said.contains(model == 1 ? QStringLiteral("refined model")
                                      : QStringLiteral("reference model")),
             qPrintable(said));
    // The two models give different C for this group.
    if (model == 1) {
      const CaseResult reference =
          SolveCase(PatternCase{PatternKind::CLoadRight, 10, 5, 2.5, 0}, quiet, SearchOptions{});
      QVERIFY(std::fabs(reference.C - expected.C) > 1e-4);
    }

    // A change of an input withdraws the C.
    Control<QLineEdit>(window, "angleField")->setText(QStringLiteral("1"));
    QVERIFY(!panel->HasCoefficient());
    QVERIFY(CalculateAndWait(window));
    QVERIFY(panel->HasCoefficient());
    Control<QComboBox>(window, "patternList")->setCurrentIndex(5);
    QVERIFY(!panel->HasCoefficient());
    QVERIFY(CalculateAndWait(window));
    QVERIFY(panel->HasCoefficient());
    Control<QComboBox>(window, "modelList")->setCurrentIndex(1 - model);
    QVERIFY(!panel->HasCoefficient());
    QCOMPARE(Control<QLineEdit>(window, "resultField")->text(), QString());
  }

  // A C found before the panel is first opened is given to it when it opens; a stop takes it
  // away.
  void panelOpenedAfterTheRunAndStop() {
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    EnterPattern(window, 0, QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("10"),
          QStringLiteral("0"));
    QVERIFY(CalculateAndWait(window));
    Control<QPushButton>(window, "designButton")->click();
    QVERIFY(window.Design()->HasCoefficient());
    // A long search, stopped: the coefficient of the earlier run is withdrawn.
    EnterPattern(window, 2, QStringLiteral("1"), QStringLiteral("500"), QStringLiteral("3"),
          QStringLiteral("30"));
    QVERIFY(!window.Design()->HasCoefficient());
    Control<QLineEdit>(window, "angleField")->setText(QStringLiteral("30"));
    QSignalSpy finished(&window, &MainWindow::runFinished);
    window.RunCalculation();
    window.StopCalculation();
    QVERIFY(finished.count() > 0 || finished.wait(60000));
    QVERIFY(!window.Design()->HasCoefficient());
  }

  // Two equilibria: the window shows the lower C (the engine's), names the other in a note that
  // stays on show, and marks the result box; the next ordinary result is plain again. Two
  // horizontal lines 50 apart, aL = 100: at 0° the reference search ends on the axis, a saddle,
  // and the check finds the lower equilibrium off the axis; at 3° it ends on the lower one
  // directly (0.8761394), which is the only one it finds.
  void secondEquilibriumIsShown() {
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    EnterPattern(window, 1, QStringLiteral("10"), QStringLiteral("50"), QStringLiteral("100"),
          QStringLiteral("0"));
    QVERIFY(CalculateAndWait(window));
    QCOMPARE(messages.shown.size(), std::size_t{0});

    SearchObserver quiet;
    const CaseResult expected =
        SolveCase(PatternCase{PatternKind::ParallelHorizontal, 10, 50, 100, 0}, quiet);
    QVERIFY(expected.secondEquilibrium.has_value());
    QVERIFY(std::fabs(expected.C - 0.8914493) < 1e-7);
    QVERIFY(std::fabs(expected.secondEquilibrium->C - 0.9347130) < 1e-7);
    auto* result = Control<QLineEdit>(window, "resultField");
    QCOMPARE(result->text(), Q(FormatCoefficient(expected.C)));
    auto* note = Control<QLabel>(window, "equilibriumNote");
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), Q(SecondEquilibriumNote(expected.secondEquilibrium->C)));
    QCOMPARE(note->text(), QStringLiteral("Two equilibria were found: C is the lower one; the "
                                          "other gives C = 0.9347130."));
    QVERIFY(note->fontMetrics().horizontalAdvance(note->text()) <= note->width());
    QCOMPARE(result->toolTip(), note->text());
    const auto resultColour = [&] {
      const QImage image = window.grab().toImage();
      // Left of the number, which is shown selected.
      return image.pixelColor(result->mapTo(&window, QPoint(3, result->height() / 2)));
    };
    QCOMPARE(resultColour(), QColor(255, 204, 128));  // amber, not the ordinary yellow

    // An ordinary result: no note, the ordinary colour. (L 10, kL 50, aL 100 at 3° has a second
    // state that the fast search from the elastic center reaches, C = 0.9408660 above 0.8761394.)
    EnterPattern(window, 1, QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("5"),
          QStringLiteral("0"));
    QVERIFY(!note->isVisible());
    QVERIFY(CalculateAndWait(window));
    const CaseResult ordinary =
        SolveCase(PatternCase{PatternKind::ParallelHorizontal, 10, 20, 5, 0}, quiet);
    QVERIFY(!ordinary.secondEquilibrium.has_value());
    QVERIFY(std::fabs(ordinary.C - 4.7272010) < 1e-7);
    QCOMPARE(result->text(), Q(FormatCoefficient(ordinary.C)));
    QVERIFY(!note->isVisible());
    QCOMPARE(resultColour(), QColor(255, 255, 192));
    QVERIFY(result->toolTip().isEmpty());
  }

  // A result with two equilibria is withdrawn whole by every change of what is solved: C, the
  // note, the marked box, the design's C, the picture and the record. Choosing another pattern
  // once left C and the note on show for a pattern never solved. The log and the status stay
  // after a choice from the pattern list, as the history of the last run, and start afresh when
  // an input or the model changes.
  void everyChangeWithdrawsATwoEquilibriaResult_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("historyKept");
    QTest::newRow("pattern 0") << QStringLiteral("pattern") << true;
    QTest::newRow("custom group") << QStringLiteral("custom") << false;
    QTest::newRow("model") << QStringLiteral("model") << false;
    QTest::newRow("angle") << QStringLiteral("angle") << false;
  }

  void everyChangeWithdrawsATwoEquilibriaResult() {
    QFETCH(QString, change);
    QFETCH(bool, historyKept);
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Control<QPushButton>(window, "designButton")->click();
    EnterPattern(window, 1, QStringLiteral("10"), QStringLiteral("50"), QStringLiteral("100"),
          QStringLiteral("0"));
    QVERIFY(CalculateAndWait(window));
    auto* result = Control<QLineEdit>(window, "resultField");
    auto* note = Control<QLabel>(window, "equilibriumNote");
    auto* status = Control<QLabel>(window, "statusLabel");
    // The window against the engine: the two-equilibria result is on show.
    SearchObserver quiet;
    const CaseResult solved =
        SolveCase(PatternCase{PatternKind::ParallelHorizontal, 10, 50, 100, 0}, quiet);
    QVERIFY(solved.secondEquilibrium.has_value());
    QCOMPARE(result->text(), Q(FormatCoefficient(solved.C)));
    QVERIFY(note->isVisible());
    QVERIFY(window.Design()->HasCoefficient());
    QVERIFY(window.HasSolution());
    QVERIFY(window.Session().Result().has_value());
    QVERIFY(!window.SummaryText().isEmpty());
    const QString foundStatus = status->text();
    const QString log = window.IterationLogText();
    QVERIFY(foundStatus.startsWith(Q(kStatusFoundPrefix)));
    QVERIFY(!log.isEmpty());

    if (change == QStringLiteral("pattern")) {
      Control<QComboBox>(window, "patternList")->setCurrentIndex(0);
    } else if (change == QStringLiteral("custom")) {
      Control<QComboBox>(window, "patternList")->setCurrentIndex(MainWindow::kCustomGroupIndex);
    } else if (change == QStringLiteral("model")) {
      Control<QComboBox>(window, "modelList")->setCurrentIndex(1);
    } else {
      Control<QLineEdit>(window, "angleField")->setText(QStringLiteral("3"));
    }

    QCOMPARE(result->text(), QString());
    QVERIFY(!note->isVisible());
    QCOMPARE(note->text(), QString());
    QVERIFY(result->toolTip().isEmpty());
    const QImage image = window.grab().toImage();
    QCOMPARE(image.pixelColor(result->mapTo(&window, QPoint(3, result->height() / 2))),
             QColor(255, 255, 192));
    QCOMPARE(status->text(), historyKept ? foundStatus : Q(kStatusIdle));
    QCOMPARE(window.IterationLogText(), historyKept ? log : QString());
    QVERIFY(!window.Design()->HasCoefficient());
    QVERIFY(!window.HasSolution());
    QVERIFY(!window.Session().Result().has_value());
    QVERIFY(window.SummaryText().isEmpty());
    QVERIFY(window.ReportBytes().isEmpty());
    QCOMPARE(messages.shown.size(), std::size_t{0});
  }

  // The design panel's "Use the refined model" solves the case again with the refined model, and
  // the panel then shows the refined C.
  void designPanelAsksForTheRefinedModel() {
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    EnterPattern(window, static_cast<int>(PatternKind::CLoadRight), QStringLiteral("10"),
          QStringLiteral("5"), QStringLiteral("2.5"), QStringLiteral("0"));
    QCOMPARE(Control<QComboBox>(window, "modelList")->currentIndex(), 0);
    QVERIFY(CalculateAndWait(window));
    window.ShowDesignPanel(true);
    DesignPanel* panel = window.Design();
    auto* refined = panel->findChild<QPushButton*>(QStringLiteral("refinedButton"));
    QVERIFY(refined->isVisible());
    QSignalSpy finished(&window, &MainWindow::runFinished);
    refined->click();
    QVERIFY(finished.count() > 0 || finished.wait(60000));
    QCOMPARE(Control<QComboBox>(window, "modelList")->currentIndex(), 1);
    QVERIFY(panel->HasCoefficient());
    SearchObserver quiet;
    SearchOptions options;
    options.model = ElementModel::Refined();
    const CaseResult expected =
        SolveCase(PatternCase{PatternKind::CLoadRight, 10, 5, 2.5, 0}, quiet, options);
    const QString shown = panel->findChild<QLabel*>(QStringLiteral("coefficientLabel"))->text();
    QVERIFY2(shown.startsWith(QStringLiteral("C from the refined model: C = ") +
                              Q(FormatNumber(expected.C, 4, 4))),
             qPrintable(shown));
    QVERIFY(!refined->isVisible());
  }

  // The edition chosen in the design panel names its Manual in the banner and in the report, and
  // is remembered in its own settings key for the next start.
  void editionIsRememberedAndNamed() {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("settings.ini"));
    testing::RecordingTopmost topmost;
    testing::FakeUrlOpener urls;
    {
      testing::RecordingStore store(file);
      RecordingMessageBoxService messages;
      MainWindow window(messages, PlatformServices{store, topmost, urls});
      window.InitializeWindow();
      QCOMPARE(Control<QLabel>(window, "bannerSubtitle")->text(),
               QStringLiteral(
                   " [Based on American Institute of Steel Construction Manual, 16th Edition]"));
      window.ShowDesignPanel(true);
      auto* edition = window.Design()->findChild<QComboBox*>(QStringLiteral("editionBox"));
      QCOMPARE(edition->currentData().toInt(), static_cast<int>(Edition::Aisc360_22));
      edition->setCurrentIndex(edition->findData(static_cast<int>(Edition::Aisc360_10)));
      QCOMPARE(Control<QLabel>(window, "bannerSubtitle")->text(),
               QStringLiteral(
                   " [Based on American Institute of Steel Construction Manual, 14th Edition]"));
      QVERIFY(store.writes.contains(QStringLiteral("NorvaneSetting/DesignEdition=360-10")));
      window.ShowDesignPanel(false);
    }
    testing::RecordingStore store(file);
    RecordingMessageBoxService messages;
    MainWindow window(messages, PlatformServices{store, topmost, urls});
    window.InitializeWindow();
    QCOMPARE(Control<QLabel>(window, "bannerSubtitle")->text(),
             QStringLiteral(
                 " [Based on American Institute of Steel Construction Manual, 14th Edition]"));
    window.ShowDesignPanel(true);
    QCOMPARE(window.Design()->CurrentEdition(), Edition::Aisc360_10);
    window.ShowDesignPanel(false);
  }

  // A weld group file in mm: the design panel works in mm and kN, and so does the record.
  void groupFileDesignedInItsUnits() {
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    Control<QComboBox>(window, "patternList")->setCurrentIndex(MainWindow::kCustomGroupIndex);
    QVERIFY(window.CustomGroupEditor()->OpenFile(
        QStringLiteral(ORVANTA_EXAMPLES "/plate-around-pipe.json")));
    QVERIFY(CalculateAndWait(window));
    window.ShowDesignPanel(true);
    DesignPanel* panel = window.Design();
    panel->findChild<QLineEdit*>(QStringLiteral("sizeField"))->setText(QStringLiteral("5"));
    panel->findChild<QLineEdit*>(QStringLiteral("loadField"))->setText(QStringLiteral("140"));
    QVERIFY(panel->CurrentInput().has_value());
    QCOMPARE(panel->CurrentInput()->units, UnitSystem::Si);
    const QString summary = window.SummaryText();
    QVERIFY2(summary.contains(QStringLiteral("D\t5\tmm\n")), qPrintable(summary));
    QVERIFY2(summary.contains(QStringLiteral("\tkN\n")), qPrintable(summary));
    QVERIFY2(!summary.contains(QStringLiteral("\tin\n")), qPrintable(summary));
    QVERIFY2(!summary.contains(QStringLiteral("kips")), qPrintable(summary));
    QVERIFY(!window.ReportBytes().isEmpty());
  }

  // Calculate checks the fields through ValidateInputs, as the command line does: a value out
  // of range gets the same message naming it and its range, and no search runs.
  void inputOutOfRange_data() {
    QTest::addColumn<int>("pattern");
    QTest::addColumn<QString>("L");
    QTest::addColumn<QString>("kL");
    QTest::addColumn<QString>("aL");
    QTest::addColumn<QString>("angle");
    QTest::addColumn<QString>("message");
    QTest::newRow("negative L") << 0 << "-5"
                                << "5"
                                << "4"
                                << "0"
                                << "The value for L cannot be negative: -5; it must be from "
                                   "1e-100 to 1e100.";
    QTest::newRow("negative kL") << 4 << "10"
                                 << "-5"
                                 << "4"
                                 << "0"
                                 << "The value for kL cannot be negative";
    QTest::newRow("L 1e308") << 0 << "1e308"
                             << "5"
                             << "4"
                             << "0"
                             << "L = 1e308 is out of range: it must be from 1e-100 to 1e100.";
    QTest::newRow("kL 1e308") << 0 << "10"
                              << "1e308"
                              << "4"
                              << "0"
                              << "kL = 1e308";
    QTest::newRow("L infinite")
        << 0 << "1e999"
        << "5"
        << "4"
        << "0"
        << "The value for L is not a finite number: it must be from 1e-100 to 1e100.";
    QTest::newRow("angle") << 0 << "10"
                           << "5"
                           << "4"
                           << "400"
                           << "The load angle 400\u00b0 is out of range";
    QTest::newRow("kL / L") << 2 << "1"
                            << "1e100"
                            << "1"
                            << "0"
                            << "kL / L = 1e100";
    QTest::newRow("aL 1e-200") << 0 << "10"
                               << "5"
                               << "1e-200"
                               << "0"
                               << "aL = 1e-200 is out of range";
  }

  void inputOutOfRange() {
    QFETCH(int, pattern);
    QFETCH(QString, L);
    QFETCH(QString, kL);
    QFETCH(QString, aL);
    QFETCH(QString, angle);
    QFETCH(QString, message);
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    EnterPattern(window, pattern, L, kL, aL, angle);
    QVERIFY(CalculateAndWait(window));
    QCOMPARE(messages.shown.size(), std::size_t{1});
    QVERIFY2(messages.shown[0].text.startsWith(message), qPrintable(messages.shown[0].text));
    // The very text of the command line's check.
    const InputCheck check =
        ValidateInputs(static_cast<PatternKind>(pattern), ReadNumber(L.toStdString()),
                       ReadNumber(kL.toStdString()), ReadNumber(aL.toStdString()),
                       ReadNumber(angle.toStdString()));
    QCOMPARE(messages.shown[0].text, Q(InputMessage(check)));
    QCOMPARE(messages.shown[0].title, QStringLiteral("Warning:"));
    QCOMPARE(window.IterationLogText(), QString());
    QCOMPARE(Control<QLineEdit>(window, "resultField")->text(), QString());
    QVERIFY(!window.IsCalculating());
    QVERIFY(!window.runState().InProgress);
  }

  // L = 0 keeps its own message and icon.
  void zeroL() {
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    EnterPattern(window, 0, QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("4"),
          QStringLiteral("0"));
    QVERIFY(CalculateAndWait(window));
    QCOMPARE(messages.shown.size(), std::size_t{1});
    QCOMPARE(messages.shown[0].text, QStringLiteral("The value for L cannot be ZERO!"));
    QCOMPARE(messages.shown[0].icon, MessageIcon::Critical);
  }
};

}  // namespace orvanta::app

QTEST_MAIN(orvanta::app::ResultAndDesignTest)
#include "result_and_design_test.moc"
