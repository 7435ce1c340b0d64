// The window's record and design panel for a solved bolt group: the Record menu's summary and
// report carry the engine's numbers, the Design button opens the bolt design panel, whose design
// the record then carries.

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/bolt_editor/bolt_editor.h"
#include "app/design/bolt_design_panel.h"
#include "app/design/design_panel.h"
#include "format/number_format.h"
#include "solver/solve_case.h"
#include "host_tool_path.h"
#include "window_test_support.h"

namespace orvanta::app {
namespace {

using testing::CalculateAndWait;
using testing::Control;
using testing::RecordingMessageBoxService;

QString PdfText(const QByteArray& pdf) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("record.pdf"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) return QString();
  file.close();
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), orvanta::app::testing::HostToolPath(path), QStringLiteral("-")});
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return QString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

class BoltRecordWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { testing::PrepareTestEnvironment(); }

  void recordAndDesignOfASolvedBoltGroup() {
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    Control<QComboBox>(window, "patternList")->setCurrentIndex(MainWindow::kBoltGroupIndex);
    BoltEditor* editor = window.BoltGroupEditor();
    QVERIFY(editor != nullptr);
    const BoltPattern pattern{2, 4, 3, 3, 8, 15};
    editor->SetMode(BoltEditor::Mode::Pattern);
    editor->Field(QStringLiteral("columns"))->setText(QStringLiteral("2"));
    editor->Field(QStringLiteral("rows"))->setText(QStringLiteral("4"));
    editor->Field(QStringLiteral("gage"))->setText(QStringLiteral("3"));
    editor->Field(QStringLiteral("pitch"))->setText(QStringLiteral("3"));
    editor->Field(QStringLiteral("ex"))->setText(QStringLiteral("8"));
    editor->Field(QStringLiteral("angle"))->setText(QStringLiteral("15"));
    QVERIFY(CalculateAndWait(window));
    SearchObserver quiet;
    SearchOptions options;
    options.withElements = true;
    const CaseResult expected = SolveCase(Case(pattern), quiet, options);
    const QString C = QString::fromStdString(FormatNumber(expected.C, 7, 7));

    // The record before a design: the group's facts with the engine's C.
    const QString summary = window.Record().SummaryText();
    QVERIFY2(summary.contains(QStringLiteral("Pattern\tBolt pattern\t")), qPrintable(summary));
    QVERIFY(summary.contains(QStringLiteral("\nC\t") + C + QStringLiteral("\t")));
    QVERIFY(!summary.contains(QStringLiteral("One bolt's strength")));
    const QString report = PdfText(window.Record().ReportBytes());
    QVERIFY2(!report.isEmpty(), "pdftotext (poppler-utils) read no text");
    QVERIFY(report.contains(QStringLiteral("Bolt group and result")));
    QVERIFY(report.contains(C));
    QVERIFY(report.contains(QStringLiteral("The solved bolt group")));

    // The Design button opens the bolt design panel with the window's C.
    Control<QPushButton>(window, "designButton")->click();
    BoltDesignPanel* panel = window.BoltDesign();
    QVERIFY(panel != nullptr);
    QVERIFY(panel->isVisible());
    QVERIFY(window.Design() == nullptr || !window.Design()->isVisible());
    QVERIFY(panel->HasCoefficient());
    panel->findChild<QComboBox*>(QStringLiteral("sourceBox"))->setCurrentIndex(0);
    panel->findChild<QLineEdit*>(QStringLiteral("rnField"))->setText(QStringLiteral("17.9"));
    panel->findChild<QLineEdit*>(QStringLiteral("loadField"))->setText(QStringLiteral("50"));
    QVERIFY(panel->CurrentDesign().has_value());
    QCOMPARE(panel->CurrentDesign()->check.C, expected.C);
    const QString designed = window.Record().SummaryText();
    QVERIFY2(designed.contains(QStringLiteral("One bolt's strength\t\u03c6rn = 17.90 kips, given directly")),
             qPrintable(designed));
    QVERIFY(designed.contains(QString::fromStdString(
        FormatNumber(expected.C * 17.9, 2, 2) + " kips")));
    QVERIFY(PdfText(window.Record().ReportBytes())
                .contains(QStringLiteral("Design strength of the bolt group")));

    // A weld pattern again: the Design button gives the weld's panel.
    Control<QPushButton>(window, "designButton")->click();
    QVERIFY(!panel->isVisible());
    Control<QComboBox>(window, "patternList")->setCurrentIndex(0);
    QVERIFY(!panel->HasCoefficient());
    Control<QPushButton>(window, "designButton")->click();
    QVERIFY(window.Design() != nullptr && window.Design()->isVisible());
    QVERIFY(!panel->isVisible());
  }
};

}  // namespace orvanta::app

QTEST_MAIN(orvanta::app::BoltRecordWindowTest)
#include "bolt_record_window_test.moc"
