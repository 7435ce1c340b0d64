#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <string>

#include "app/record/bolt_record_report.h"
#include "format/number_format.h"
#include "host_tool_path.h"
#include "solver/bolt_search.h"

namespace orvanta::app {
namespace {

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

QString PdfText(const QByteArray& pdf, int* pages = nullptr) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("record.pdf"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) return QString();
  file.close();
  if (pages != nullptr) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {orvanta::app::testing::HostToolPath(path)});
    info.waitForFinished(30000);
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                          .match(QString::fromUtf8(info.readAllStandardOutput()));
    *pages = m.hasMatch() ? m.captured(1).toInt() : -1;
  }
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), orvanta::app::testing::HostToolPath(path), QStringLiteral("-")});
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return QString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

BoltCalculationRecord Solved(const BoltCase& boltCase) {
  SearchObserver observer;
  SearchOptions options;
  options.withElements = true;
  BoltCalculationRecord record;
  record.program = "Orvanta 1.0";
  record.date = "2026-12-14 05:10";
  record.calculation = boltCase;
  record.result = SolveBoltCase(boltCase, observer, options);
  return record;
}

}  // namespace

class BoltRecordReportTest : public QObject {
  Q_OBJECT

 private slots:
  // The PDF read back carries the engine's numbers: C, the center, the critical bolt, one bolt's
  // strength by AISC 360 and the group's, with the title block and the picture's caption.
  void ReportReadBackHasTheEnginesNumbers() {
    BoltCalculationRecord record = Solved(BoltPattern{2, 4, 3.0, 3.0, 6.0, 15.0});
    QCOMPARE(record.result.status, SearchStatus::Converged);
    BoltAiscInput bolt;
    bolt.d = 0.875;
    bolt.t = 0.375;
    bolt.Fu = 58;
    bolt.edgeDistance = 1.25;
    bolt.spacing = 3.0;
    BoltDesignRecord design;
    design.aiscInput = bolt;
    design.bolt = *BoltStrengthByAisc(bolt, design.edition, design.units, design.basis)
                       .strength;
    design.load = 80.0;
    design.check = CheckBoltStrength(record.result.C, design.bolt.rn, design.load);
    design.rows = FindRowsNeeded(std::get<BoltPattern>(record.calculation), design.check.cMin, {});
    record.design = design;
    ReportTitleBlock block;
    block.project = QStringLiteral("Riverside Depot");
    block.connectionMark = QStringLiteral("BR-7");

    int pages = 0;
    const QString text = PdfText(BoltReportPdf(record, block, "."), &pages);
    QVERIFY2(!text.isEmpty(), "pdftotext (poppler-utils) read no text");
    QVERIFY2(pages >= 1 && pages <= 3, qPrintable(QString::number(pages)));
    const BoltResult& r = record.result;
    const BoltState& critical = r.bolts[static_cast<std::size_t>(r.critical)];
    for (const QString& wanted :
         {Q(FormatNumber(r.C, 7, 7)), Q(FormatCenter(r.ic->X)), Q(FormatCenter(r.ic->Y)),
          QStringLiteral("Bolt group and result"), QStringLiteral("Design strength of the bolt group"),
          QStringLiteral("The solved bolt group"), QStringLiteral("Riverside Depot"),
          QStringLiteral("BR-7"), QStringLiteral("Manual Part 7"),
          QStringLiteral("eccentrically loaded bolt group"),
          QStringLiteral("0.34 in"), Q("Critical bolt"), Q(FormatNumber(critical.x, 3, 4)),
          Q("\u03c6rn = " + FormatNumber(design.bolt.rn, 2, 2) + " kips"),
          Q(FormatNumber(design.check.available, 2, 2) + " kips"),
          Q(FormatNumber(design.check.ratio, 3, 3)), Q(FormatNumber(design.check.cMin, 3, 3)),
          Q(std::to_string(design.rows.rows) + " bolts per column"),
          QStringLiteral("tear-out"), QStringLiteral("J3.10"), QStringLiteral("J3.6")}) {
      QVERIFY2(text.contains(wanted), qPrintable(wanted + QStringLiteral(" not in:\n") + text));
    }
    QVERIFY(text.contains(design.check.ok ? QStringLiteral("Adequate")
                                          : QStringLiteral("NOT adequate")));
    // The inputs on their own rows with their units.
    for (const char* row : {"Columns +2", "Rows +4", "Gage +3 +in", "Pitch +3 +in", "e_x +6 +in",
                            "Load angle +15 +deg"}) {
      QVERIFY2(text.contains(QRegularExpression(QStringLiteral("(^|\\n) *") + QLatin1String(row))),
               row);
    }
  }

  // A group in mm with many bolts: listed up to the report's limit, the rest named; a search cut
  // short says its C must not be used.
  void LargeAndUnconvergedGroups() {
    BoltGroup many;
    many.units = GroupUnits::Millimetre;
    for (int i = 0; i < 130; ++i) many.bolts.push_back({75.0 * (i % 10), 80.0 * (i / 10)});
    many.loadPoint = {1500, 0};
    const ReportContent content = BoltReportContent(Solved(many), {}, ".");
    int listed = 0;
    bool named = false;
    for (const SummaryLine& line : content.facts) {
      if (QRegularExpression(QStringLiteral("^Bolt \\d+$")).match(Q(line.name)).hasMatch()) ++listed;
      if (line.name == "Bolts not listed") named = Q(line.value).startsWith(QStringLiteral("10 more"));
    }
    QCOMPARE(listed, static_cast<int>(kReportBoltRows));
    QVERIFY(named);
    QVERIFY(content.picture.has_value());

    SearchObserver observer;
    SearchOptions options;
    options.withElements = true;
    options.maxTrials = 1;
    BoltCalculationRecord cut = Solved(BoltPattern{3, 5, 3.0, 3.0, 10.0, 30.0});
    cut.result = SolveBoltCase(cut.calculation, observer, options);
    QCOMPARE(cut.result.status, SearchStatus::TrialLimit);
    const QString text = PdfText(BoltReportPdf(cut, {}, "."));
    QVERIFY2(text.contains(QStringLiteral("must not be used")), qPrintable(text));
  }

  // The copied summary is the record's lines, one a line, name, value and unit apart by tabs.
  void SummaryIsTheRecordsLines() {
    const BoltCalculationRecord record = Solved(BoltPattern{1, 3, 0.0, 3.0, 4.0, 0.0});
    const QString summary = BoltSummaryText(record, ",");
    const QStringList lines = summary.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(static_cast<std::size_t>(lines.size()), BoltCalculationSummary(record, ",").size());
    for (const QString& line : lines) QCOMPARE(line.count(QLatin1Char('\t')), 2);
    QVERIFY(lines.contains(QStringLiteral("C\t") + Q(FormatNumber(record.result.C, 7, 7, ",")) +
                           QStringLiteral("\t\u00d7 one bolt's strength")));
  }
};

}  // namespace orvanta::app

QTEST_MAIN(orvanta::app::BoltRecordReportTest)
#include "bolt_record_report_test.moc"
