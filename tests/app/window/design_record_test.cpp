// The record and the main window against the design panel: the record's C is the C the design
// used (the governing case's, C at k = 0 out of plane, C without the directional increase), its
// texts agree with the panel's, its title block holds the project's whole name, the panel's
// directional increase stays in the panel, and a panel that grows is placed again beside the
// window.

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "app/design/bolt_design_panel.h"
#include "app/design/design_panel.h"
#include "app/bolt_editor/bolt_editor.h"
#include "app/group_editor/group_editor.h"
#include "app/record/record_commands.h"
#include "design/load_cases.h"
#include "format/number_format.h"
#include "presentation/design_texts.h"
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

void Enter(MainWindow& window, PatternKind kind, const QString& L, const QString& kL,
           const QString& aL, const QString& angle) {
  EnterPattern(window, static_cast<int>(kind), L, kL, aL, angle);
}

// The summary's lines by name: value and unit.
QMap<QString, QPair<QString, QString>> Facts(const QString& summary) {
  QMap<QString, QPair<QString, QString>> facts;
  for (const QString& line : summary.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const QStringList fields = line.split(QLatin1Char('\t'));
    if (fields.size() == 3) facts.insert(fields[0], {fields[1], fields[2]});
  }
  return facts;
}

// The report's text as pdftotext reads it, page by page, in the order it was written.
QStringList PdfPages(const QByteArray& pdf) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("record.pdf"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) return {};
  file.close();
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), path, QStringLiteral("-")});
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
  QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
  while (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.pop_back();
  return pages;
}

void AddCase(DesignPanel& panel, const QString& load, const QString& angle, const QString& aL) {
  panel.findChild<QPushButton*>(QStringLiteral("addCaseButton"))->click();
  auto* table = panel.findChild<QTableWidget*>(QStringLiteral("casesTable"));
  const int row = table->rowCount() - 1;
  table->item(row, 0)->setText(load);
  table->item(row, 1)->setText(angle);
  table->item(row, 2)->setText(aL);
}

bool WaitForCases(DesignPanel& panel) {
  QSignalSpy solved(&panel, &DesignPanel::casesSolved);
  while (panel.CasesRunning()) {
    if (!solved.wait(60000)) return false;
  }
  return true;
}

DesignPanel* OpenPanel(MainWindow& window, const QString& load) {
  Control<QPushButton>(window, "designButton")->click();
  DesignPanel* panel = window.Design();
  if (panel == nullptr) return nullptr;
  panel->findChild<QLineEdit*>(QStringLiteral("sizeField"))->setText(QStringLiteral("5"));
  panel->findChild<QLineEdit*>(QStringLiteral("loadField"))->setText(load);
  return panel;
}

// C of a case as the engine finds it on this thread, with the window's model.
double EngineC(const WeldCase& c, bool directionalIncrease = true) {
  SearchObserver quiet;
  SearchOptions options;
  options.model.directionalIncrease = directionalIncrease;
  return SolveCase(c, quiet, options).C;
}

QString C7(double C) {
  return Q(FormatNumber(C, 7, 7));
}

}  // namespace

class DesignRecordTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { testing::PrepareTestEnvironment(); }

  // With several load cases the record's result is the governing case's: its C (the one its
  // design lines use), its aL and angle, and its picture's C, with the case named; out of plane,
  // C at k = 0. The window's C, which serves case 1 only, is not the record's.
  void recordHoldsTheCTheDesignUsed() {
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    Enter(window, PatternKind::CLoadRight, QStringLiteral("10"), QStringLiteral("5"),
          QStringLiteral("2.5"), QStringLiteral("0"));
    QVERIFY(CalculateAndWait(window));
    const PatternCase base{PatternKind::CLoadRight, 10, 5, 2.5, 0};
    const double windowC = EngineC(base);
    DesignPanel* panel = OpenPanel(window, QStringLiteral("140"));
    QVERIFY(panel != nullptr);
    AddCase(*panel, QStringLiteral("120"), QStringLiteral("45"), QStringLiteral("4"));
    AddCase(*panel, QStringLiteral("200"), QStringLiteral("0"), QStringLiteral("8"));
    QVERIFY(WaitForCases(*panel));
    QVERIFY(panel->CurrentCases().has_value());
    // 200 kips at aL = 8 in governs: the largest load at the largest eccentricity.
    QCOMPARE(panel->CurrentCases()->governing, std::size_t{2});
    const double governingC = EngineC(LoadedCase(base, 0, 8));
    QVERIFY(std::fabs(governingC - windowC) > 0.5);
    QCOMPARE(panel->CurrentInput()->C, governingC);

    const auto facts = Facts(window.Record().SummaryText());
    QCOMPARE(facts.value(QStringLiteral("C")).first, C7(governingC));
    QCOMPARE(facts.value(QStringLiteral("aL")).first, QStringLiteral("8"));
    QVERIFY2(facts.value(QStringLiteral("C from")).first.startsWith(QStringLiteral("case 3 of 3")),
             qPrintable(facts.value(QStringLiteral("C from")).first));
    const QString report = PdfPages(window.ReportBytes()).join(QLatin1Char('\n'));
    QVERIFY2(!report.isEmpty(), "pdftotext (poppler-utils) read no text");
    QVERIFY(report.contains(C7(governingC)));
    QVERIFY2(!report.contains(C7(windowC)), qPrintable(report));
    // The design's formula and the record's C are one number.
    QVERIFY(report.contains(QStringLiteral("C·C1·D·l = ") + Q(FormatNumber(governingC, 4, 4))));

    // Two parallel vertical welds loaded normal to their plane: C at k = 0.
    panel->close();
    Enter(window, PatternKind::ParallelVertical, QStringLiteral("10"), QStringLiteral("5"),
          QStringLiteral("4"), QStringLiteral("20"));
    QVERIFY(CalculateAndWait(window));
    panel->show();
    // Case 1 alone: the window's welds, loaded normal to their plane.
    for (int i = 0; i < 2; ++i) {
      panel->findChild<QPushButton*>(QStringLiteral("removeCaseButton"))->click();
    }
    panel->findChild<QCheckBox*>(QStringLiteral("outOfPlaneCheck"))->setChecked(true);
    QVERIFY(WaitForCases(*panel));
    const double atZero = EngineC(OutOfPlaneCase(PatternCase{PatternKind::ParallelVertical, 10, 5, 4, 20}));
    const double inPlane = EngineC(PatternCase{PatternKind::ParallelVertical, 10, 5, 4, 20});
    QVERIFY(std::fabs(atZero - inPlane) > 1e-3);
    QCOMPARE(panel->CurrentInput()->C, atZero);
    const auto outOfPlane = Facts(window.Record().SummaryText());
    QCOMPARE(outOfPlane.value(QStringLiteral("C")).first, C7(atZero));
    QCOMPARE(outOfPlane.value(QStringLiteral("kL")).first, QStringLiteral("0"));
    QVERIFY(outOfPlane.value(QStringLiteral("C from")).first.contains(QStringLiteral("k = 0")));
    const QString bold = PdfPages(window.ReportBytes()).join(QLatin1Char('\n'));
    QVERIFY(bold.contains(C7(atZero)));
    QVERIFY(!bold.contains(C7(inPlane)));
  }

  // Turning the directional increase off in the panel changes the panel's C only: the main
  // window's Calculate still gives the C with the increase, and the record says which C the
  // design took.
  void directionalIncreaseStaysInThePanel() {
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    Enter(window, PatternKind::CLoadRight, QStringLiteral("10"), QStringLiteral("5"),
          QStringLiteral("2.5"), QStringLiteral("0"));
    QVERIFY(CalculateAndWait(window));
    const PatternCase base{PatternKind::CLoadRight, 10, 5, 2.5, 0};
    const double withIncrease = EngineC(base);
    const double without = EngineC(base, false);
    QVERIFY(without < withIncrease);
    DesignPanel* panel = OpenPanel(window, QStringLiteral("100"));
    QVERIFY(panel != nullptr);
    panel->findChild<QCheckBox*>(QStringLiteral("increaseCheck"))->setChecked(false);
    QVERIFY(WaitForCases(*panel));
    QCOMPARE(panel->CurrentInput()->C, without);
    const auto facts = Facts(window.Record().SummaryText());
    QCOMPARE(facts.value(QStringLiteral("C")).first, C7(without));
    QVERIFY(facts.value(QStringLiteral("C from")).first.contains(QStringLiteral("k_ds = 1.0")));

    panel->close();
    QVERIFY(CalculateAndWait(window));
    QCOMPARE(Control<QLineEdit>(window, "resultField")->text(), Q(FormatCoefficient(withIncrease)));
    // The record without the panel's design is the window's C.
    panel->findChild<QLineEdit*>(QStringLiteral("loadField"))->clear();
    QCOMPARE(Facts(window.Record().SummaryText()).value(QStringLiteral("C")).first,
             C7(withIncrease));
  }

  // The record says what the panel says: the base metal checked leaves only the connected
  // elements unchecked; the model that matches the Manual's tables is the refined one in both; a
  // custom group's l is its characteristic length, with the digits the panel shows.
  void recordAgreesWithThePanel() {
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    Enter(window, PatternKind::CLoadRight, QStringLiteral("10"), QStringLiteral("5"),
          QStringLiteral("2.5"), QStringLiteral("0"));
    QVERIFY(CalculateAndWait(window));
    DesignPanel* panel = OpenPanel(window, QStringLiteral("100"));
    QVERIFY(panel != nullptr);
    panel->findChild<QLineEdit*>(QStringLiteral("baseFuField"))->setText(QStringLiteral("58"));
    panel->findChild<QLineEdit*>(QStringLiteral("baseThicknessField"))
        ->setText(QStringLiteral("0.5"));
    QVERIFY(panel->CurrentChecks().has_value());
    const QString panelSays = panel->findChild<QLabel*>(QStringLiteral("notCheckedLabel"))->text();
    QCOMPARE(panelSays, Q(kNotCheckedElementsText));
    const QString report = PdfPages(window.ReportBytes()).join(QLatin1Char(' ')).simplified();
    QVERIFY2(report.contains(Q(kNotCheckedElementsText).simplified()), qPrintable(report));
    QVERIFY2(!report.contains(Q(kNotCheckedText).simplified()), qPrintable(report));
    QVERIFY(report.contains(QStringLiteral("l = L = 10 in")));

    // Which model is the Manual's: the panel's button and the record name the same one.
    const QString tooltip =
        panel->findChild<QPushButton*>(QStringLiteral("refinedButton"))->toolTip();
    QVERIFY(tooltip.contains(QStringLiteral("refined model, the model of the Manual's tables")));
    const QString words = Facts(window.Record().SummaryText()).value("Model in words").first;
    QVERIFY2(words.startsWith(QStringLiteral("reference")), qPrintable(words));
    const QRegularExpression manualModel(QStringLiteral("(\\w+) model is the one that matches the Manual's tables"));
    QCOMPARE(manualModel.match(words).captured(1), QStringLiteral("refined"));

    // A custom group: its l named and written as the panel writes it.
    panel->close();
    Control<QComboBox>(window, "patternList")->setCurrentIndex(MainWindow::kCustomGroupIndex);
    QVERIFY(window.CustomGroupEditor()->OpenFile(
        QStringLiteral(ORVANTA_EXAMPLES "/plate-around-pipe.json")));
    QVERIFY(CalculateAndWait(window));
    panel = OpenPanel(window, QStringLiteral("100"));
    QVERIFY(panel->CurrentInput().has_value());
    const QString l = Q(FormatNumber(panel->CurrentInput()->l, 0, 4));
    const QString summary = window.Record().SummaryText();
    const auto facts = Facts(summary);
    QCOMPARE(facts.value(QStringLiteral("Characteristic length l")), qMakePair(l, QStringLiteral("mm")));
    QCOMPARE(facts.value(QStringLiteral("l")), qMakePair(l, QStringLiteral("mm")));
    // No number with more digits than the record writes anywhere (C's seven decimals).
    const QRegularExpression longNumber(QStringLiteral("\\d\\.\\d{8,}"));
    QVERIFY2(!longNumber.match(summary).hasMatch(), qPrintable(longNumber.match(summary).captured()));
    const QString groupReport = PdfPages(window.ReportBytes()).join(QLatin1Char(' ')).simplified();
    QVERIFY2(!groupReport.contains(QStringLiteral("l = L")), qPrintable(groupReport));
    QVERIFY(groupReport.contains(QStringLiteral("l = ") + l + QStringLiteral(" mm")));
    QVERIFY2(!longNumber.match(groupReport).hasMatch(),
             qPrintable(longNumber.match(groupReport).captured()));
  }

  // A project's name too long for one line of its box is printed whole, on every page.
  void titleBlockHoldsTheWholeName() {
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    Enter(window, PatternKind::CLoadRight, QStringLiteral("10"), QStringLiteral("5"),
          QStringLiteral("2.5"), QStringLiteral("0"));
    QVERIFY(CalculateAndWait(window));
    ReportTitleBlock block;
    block.project = QStringLiteral("Riverside Warehouse Expansion, Phase 2 North Annex");
    QCOMPARE(block.project.size(), 50);
    block.jobNumber = QStringLiteral("2026-0417-STRUCTURAL-STEEL-CONNECTIONS");
    block.connectionMark = QStringLiteral("Bracket BR-12, gridline C/7 level 3");
    block.engineer = QStringLiteral("A. Engineer");
    window.Record().SetTitleBlock(block);
    const QStringList pages = PdfPages(window.ReportBytes());
    QVERIFY2(!pages.isEmpty(), "pdftotext (poppler-utils) read no text");
    for (const QString& page : pages) {
      // Wrapped at spaces or, for a word wider than its box, anywhere: the text without its
      // line breaks is the whole value.
      const QRegularExpression space(QStringLiteral("\\s+"));
      const QString flat = QString(page).remove(space);
      for (const QString& value : {block.project, block.jobNumber, block.connectionMark}) {
        QVERIFY2(flat.contains(QString(value).remove(space)),
                 qPrintable(value + QStringLiteral(" not whole in:\n") + page));
      }
      QVERIFY2(!page.contains(QChar(0x2026)), qPrintable(page));
    }
  }

  // The bolt design panel that grows when "From AISC 360" shows its inputs is placed again: it
  // never spreads over the main window's fields and result.
  void boltPanelPlacedAgainWhenItGrows() {
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    QVERIFY(testing::ShowActive(window));
    // The main window at the screen's right, so that the panel opens to its left.
    const QRect area = window.screen()->availableGeometry();
    window.move(area.right() - window.frameGeometry().width() + 1, area.top());
    Control<QComboBox>(window, "patternList")->setCurrentIndex(MainWindow::kBoltGroupIndex);
    BoltEditor* editor = window.BoltGroupEditor();
    editor->SetMode(BoltEditor::Mode::Pattern);
    editor->Field(QStringLiteral("columns"))->setText(QStringLiteral("2"));
    editor->Field(QStringLiteral("rows"))->setText(QStringLiteral("4"));
    editor->Field(QStringLiteral("gage"))->setText(QStringLiteral("3"));
    editor->Field(QStringLiteral("pitch"))->setText(QStringLiteral("3"));
    editor->Field(QStringLiteral("ex"))->setText(QStringLiteral("8"));
    editor->Field(QStringLiteral("angle"))->setText(QStringLiteral("15"));
    QVERIFY(CalculateAndWait(window));
    Control<QPushButton>(window, "designButton")->click();
    BoltDesignPanel* panel = window.BoltDesign();
    QVERIFY(panel != nullptr && panel->isVisible());
    auto* source = panel->findChild<QComboBox*>(QStringLiteral("sourceBox"));
    source->setCurrentIndex(0);
    QTest::qWait(50);
    const QSize before = panel->frameGeometry().size();
    source->setCurrentIndex(source->findData(QStringLiteral("aisc")));
    QTRY_VERIFY(panel->frameGeometry().size() != before);
    QTest::qWait(50);
    // The fields and result of the main window, on the screen.
    QRect keep;
    for (const char* name : {"patternBar", "geometryPanel", "resultPanel"}) {
      if (const QWidget* part = Control<QWidget>(window, name)) {
        keep |= QRect(part->mapToGlobal(QPoint(0, 0)), part->size());
      }
    }
    QVERIFY(!keep.isEmpty());
    QVERIFY2(!panel->frameGeometry().intersects(keep),
             qPrintable(QStringLiteral("panel %1,%2 %3x%4 over the fields %5,%6 %7x%8")
                            .arg(panel->frameGeometry().x())
                            .arg(panel->frameGeometry().y())
                            .arg(panel->frameGeometry().width())
                            .arg(panel->frameGeometry().height())
                            .arg(keep.x())
                            .arg(keep.y())
                            .arg(keep.width())
                            .arg(keep.height())));
    QVERIFY(area.contains(panel->frameGeometry().topLeft()));
  }
};

}  // namespace orvanta::app

QTEST_MAIN(orvanta::app::DesignRecordTest)
#include "design_record_test.moc"
