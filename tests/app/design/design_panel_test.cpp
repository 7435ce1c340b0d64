#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "app/design/design_panel.h"
#include "app/platform/settings_store.h"
#include "design/load_cases.h"
#include "design/minimum_length.h"
#include "presentation/calculation_summary.h"
#include "format/number_format.h"
#include "solver/solve_case.h"
#include "weld_file/weld_group_file.h"

using orvanta::app::CoefficientSource;
using orvanta::app::DesignPanel;

// A ThreadSanitizer build (Clang's __has_feature, GCC's __SANITIZE_THREAD__).
#if defined(__SANITIZE_THREAD__)
#define ORVANTA_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ORVANTA_THREAD_SANITIZER 1
#endif
#endif
#ifndef ORVANTA_THREAD_SANITIZER
#define ORVANTA_THREAD_SANITIZER 0
#endif

namespace orvanta::app {
namespace {

// The C shape of Table 8-8 at k = 0.5, a = 0.25: C = 3.90.
CoefficientSource Table88(ElementModel model = ElementModel::Reference()) {
  CoefficientSource source;
  source.calculation = PatternCase{PatternKind::CLoadRight, 10, 5, 2.5, 0};
  source.C = 3.90;
  source.model = model;
  return source;
}

// The ring of examples/plate-around-pipe.json (mm), solved as the window solves it.
CoefficientSource PlateAroundPipe(ElementModel model = ElementModel::Reference()) {
  CustomGroup group;
  const std::string problem =
      LoadWeldGroupFile(ORVANTA_EXAMPLES "/plate-around-pipe.json", group);
  if (!problem.empty()) qFatal("%s", problem.c_str());
  SearchObserver observer;
  SearchOptions options;
  options.model = model;
  const CaseResult solved = SolveCase(group, observer, options);
  CoefficientSource source;
  source.calculation = group;
  source.C = solved.C;
  source.model = model;
  return source;
}

// The command line's design of an inverted L (L = 6.05 in, kL = 1.65 in, aL = 1.64 in, at 15°,
// D = 7/16 in) as JSON, run as its own process: the window's D_min must be the one it prints.
QJsonObject CommandLineDesign(const QStringList& more) {
  QProcess cli;
  QStringList args{QStringLiteral("design"), QStringLiteral("--pattern"), QStringLiteral("6"),
                   QStringLiteral("--L"), QStringLiteral("6.05"), QStringLiteral("--kL"),
                   QStringLiteral("1.65"), QStringLiteral("--aL"), QStringLiteral("1.64"),
                   QStringLiteral("--angle"), QStringLiteral("15"), QStringLiteral("--D"),
                   QStringLiteral("7"), QStringLiteral("--json")};
  args += more;
  cli.start(QStringLiteral(ORVANTA_CLI), args);
  if (!cli.waitForFinished(120000)) qFatal("orvanta-cli did not finish");
  const QJsonDocument json = QJsonDocument::fromJson(cli.readAllStandardOutput());
  if (!json.isObject()) qFatal("orvanta-cli printed no JSON: %s", cli.readAllStandardError().constData());
  return json.object();
}

// The same inverted L as the window passes it to the panel, with the command line's C.
CoefficientSource InvertedL(double C) {
  CoefficientSource source;
  source.calculation = PatternCase{PatternKind::InvertedLRight, 6.05, 1.65, 1.64, 15};
  source.C = C;
  source.model = ElementModel::Refined();
  return source;
}

template <typename T>
T* Child(const DesignPanel& panel, const char* name) {
  T* child = panel.findChild<T*>(QString::fromLatin1(name));
  if (child == nullptr) qFatal("no child %s", name);
  return child;
}

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString LabelText(const DesignPanel& panel, const char* name) {
  return Child<QLabel>(panel, name)->text();
}

void SetField(const DesignPanel& panel, const char* name, const QString& text) {
  Child<QLineEdit>(panel, name)->setText(text);
}

void ChooseElectrode(const DesignPanel& panel, Electrode electrode) {
  auto* box = Child<QComboBox>(panel, "electrodeBox");
  box->setCurrentIndex(box->findData(static_cast<int>(electrode)));
}

// The panel's result is the design module's for the panel's inputs.
void CheckAgainstTheModule(const DesignPanel& panel) {
  const std::optional<DesignInput> input = panel.CurrentInput();
  QVERIFY(input.has_value());
  const std::optional<DesignResult> shown = panel.CurrentResult();
  QVERIFY(shown.has_value());
  const DesignResult expected = ComputeDesign(*input);
  QCOMPARE(shown->available, expected.available);
  QCOMPARE(shown->ratio, expected.ratio);
  QCOMPARE(shown->D_min, expected.D_min);
  QCOMPARE(LabelText(panel, "availableValue"),
           QString::fromStdString(FormatNumber(expected.available, 2, 2)));
}

// Adds a load case through the panel's button and types its load, angle and aL into its row.
void AddCase(const DesignPanel& panel, const QString& load, const QString& angle,
             const QString& aL) {
  QTest::mouseClick(Child<QPushButton>(panel, "addCaseButton"), Qt::LeftButton);
  auto* table = Child<QTableWidget>(panel, "casesTable");
  const int row = table->rowCount() - 1;
  table->item(row, 0)->setText(load);
  table->item(row, 1)->setText(angle);
  if (!aL.isNull()) table->item(row, 2)->setText(aL);
}

// Every text of the table shows whole: the cell as the view lays it out (its span, less the grid
// line) holds the text in the item's own font, wrapped at words where the table wraps, on one line
// where it does not, within the text margins the item delegate keeps on each side.
// With `allInView` every row lies within the table's height (a table that does not scroll).
void CheckTextsWhole(const QTableWidget& table, bool allInView = true) {
  const int margins =
      2 * (table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1);
  int columns = 0;
  for (int c = 0; c < table.columnCount(); ++c) {
    if (!table.isColumnHidden(c)) columns += table.columnWidth(c);
  }
  QVERIFY2(columns <= table.viewport()->width(),
           qPrintable(QStringLiteral("the columns, %1 px, are wider than the table, %2 px")
                          .arg(columns)
                          .arg(table.viewport()->width())));
  for (int r = 0; r < table.rowCount(); ++r) {
    for (int c = 0; c < table.columnCount(); ++c) {
      const QTableWidgetItem* item = table.item(r, c);
      if (item == nullptr || item->text().isEmpty() || table.isColumnHidden(c)) continue;
      const QRect cell = table.visualItemRect(item);
      const QFontMetrics metrics(item->font());
      const QString where = QStringLiteral("row %1, column %2: \"%3\" in %4 x %5 px")
                                .arg(r)
                                .arg(c)
                                .arg(item->text())
                                .arg(cell.width())
                                .arg(cell.height());
      // The rows lie within the table's height: none is hidden below it.
      QVERIFY2(!allInView || cell.bottom() < table.viewport()->height(),
               qPrintable(where + QStringLiteral(" below the table")));
      const QRect text = metrics.boundingRect(QRect(0, 0, cell.width() - margins, 100000),
                                              table.wordWrap() ? int(Qt::TextWordWrap) : 0,
                                              item->text());
      QVERIFY2(text.width() <= cell.width() - margins && text.height() <= cell.height(),
               qPrintable(where));
    }
  }
}

}  // namespace
}  // namespace orvanta::app

class DesignPanelTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QLocale::setDefault(QLocale::c()); }

  void recomputesAtOnceWithoutASearch() {
    using namespace orvanta;
    using namespace orvanta::app;
    DesignPanel panel;
    panel.SetCoefficient(Table88());
    SetField(panel, "sizeField", QStringLiteral("5"));
    SetField(panel, "loadField", QStringLiteral("140"));
    // φRn = 0.75 × 3.90 × 1.00 × 5 × 10 = 146.25 kips
    QVERIFY(panel.CurrentResult().has_value());
    QCOMPARE(panel.CurrentResult()->available, 146.25);
    QCOMPARE(LabelText(panel, "availableValue"), QStringLiteral("146.25"));
    QCOMPARE(LabelText(panel, "availableUnit"), QStringLiteral("kips"));
    QVERIFY(LabelText(panel, "formulaLabel")
                .contains(QStringLiteral(
                    "Rn = C\u00b7C1\u00b7D\u00b7l = 3.9000 \u00d7 1.00 \u00d7 5 \u00d7 10 = "
                    "195.00 kips")));
    QCOMPARE(LabelText(panel, "ratioValue"), QStringLiteral("0.957"));
    QVERIFY(LabelText(panel, "verdictLabel").startsWith(QStringLiteral("Adequate")));
    QCOMPARE(LabelText(panel, "minimumSizeValue"), QStringLiteral("5/16"));
    CheckAgainstTheModule(panel);

    // E60: 0.75 × 3.90 × 0.857 × 5 × 10 = 125.34 kips < 140.
    ChooseElectrode(panel, Electrode::E60);
    QCOMPARE(LabelText(panel, "availableValue"), QStringLiteral("125.34"));
    QVERIFY(LabelText(panel, "verdictLabel").startsWith(QStringLiteral("NOT adequate")));
    CheckAgainstTheModule(panel);

    // ASD: 3.90 × 0.857 × 5 × 10 / 2.00 = 83.56 kips.
    Child<QComboBox>(panel, "basisBox")->setCurrentIndex(1);
    QCOMPARE(LabelText(panel, "availableValue"), QStringLiteral("83.56"));
    QVERIFY(LabelText(panel, "formulaLabel").contains(QStringLiteral("Pa / (Rn/\u03a9)")));
    CheckAgainstTheModule(panel);

    // A larger weld: D = 9 gives 3.90 × 0.857 × 9 × 10 / 2.00 = 150.40 kips.
    SetField(panel, "sizeField", QStringLiteral("9"));
    QCOMPARE(LabelText(panel, "availableValue"), QStringLiteral("150.40"));
    QVERIFY(LabelText(panel, "verdictLabel").startsWith(QStringLiteral("Adequate")));
    CheckAgainstTheModule(panel);

    // SI: the window's dimensions read in mm, D in mm, forces in kN.
    Child<QComboBox>(panel, "unitsBox")->setCurrentIndex(1);
    QCOMPARE(LabelText(panel, "availableUnit"), QStringLiteral("kN"));
    QCOMPARE(LabelText(panel, "minimumLengthUnit"), QStringLiteral("mm"));
    QVERIFY(LabelText(panel, "formulaLabel").contains(QStringLiteral("q\u00b7C")));
    QVERIFY(LabelText(panel, "coefficientLabel").contains(QStringLiteral("L = 10 mm")));
    CheckAgainstTheModule(panel);

    // The thickness: a warning when D is smaller than the minimum fillet size.
    Child<QComboBox>(panel, "unitsBox")->setCurrentIndex(0);
    SetField(panel, "sizeField", QStringLiteral("2"));
    SetField(panel, "thicknessField", QStringLiteral("0.375"));
    QCOMPARE(LabelText(panel, "filletValue"), QStringLiteral("3/16"));
    QVERIFY(LabelText(panel, "warningLabel").startsWith(QStringLiteral("Warning: D = 1/8 in")));
    SetField(panel, "sizeField", QStringLiteral("3"));
    QCOMPARE(LabelText(panel, "warningLabel"), QString());

    // None of this started a search.
    QCOMPARE(panel.SearchesStarted(), 0);
    QVERIFY(!panel.MinimumLengthRunning());
  }

  void newCoefficientRecomputes() {
    using namespace orvanta;
    using namespace orvanta::app;
    DesignPanel panel;
    SetField(panel, "loadField", QStringLiteral("100"));
    QVERIFY(!panel.CurrentResult().has_value());
    QVERIFY(LabelText(panel, "coefficientLabel").startsWith(QStringLiteral("No coefficient")));
    QVERIFY(!Child<QPushButton>(panel, "lengthButton")->isEnabled());

    CoefficientSource source = Table88(ElementModel::Refined());
    panel.SetCoefficient(source);
    QVERIFY(LabelText(panel, "coefficientLabel")
                .startsWith(QStringLiteral("C from the refined model: C = 3.9000")));
    QCOMPARE(panel.CurrentResult()->available, 146.25);
    source.C = 2.0;  // 0.75 × 2.0 × 5 × 10 = 75 kips
    panel.SetCoefficient(source);
    QCOMPARE(LabelText(panel, "availableValue"), QStringLiteral("75.00"));
    QVERIFY(LabelText(panel, "verdictLabel").startsWith(QStringLiteral("NOT adequate")));
    panel.ClearCoefficient();
    QVERIFY(!panel.CurrentResult().has_value());
    QCOMPARE(LabelText(panel, "availableValue"), QStringLiteral("\u2014"));
    QCOMPARE(panel.SearchesStarted(), 0);
  }

  // A weld group file in mm is designed in mm and kN whatever the panel showed before, as the
  // command line designs it: `orvanta-cli design --group examples/plate-around-pipe.json --D 5
  // --load 140 --model reference` gives Rn = 178.00 kN, φRn = 133.50 kN, ratio 1.049.
  void groupFileUnitsDecide() {
    using namespace orvanta;
    using namespace orvanta::app;
    DesignPanel panel;
    auto* units = Child<QComboBox>(panel, "unitsBox");
    QCOMPARE(units->currentData().toInt(), static_cast<int>(UnitSystem::Us));
    panel.SetCoefficient(PlateAroundPipe());
    SetField(panel, "sizeField", QStringLiteral("5"));
    SetField(panel, "loadField", QStringLiteral("140"));
    QVERIFY(panel.CurrentInput().has_value());
    QCOMPARE(panel.CurrentInput()->units, UnitSystem::Si);
    QCOMPARE(units->currentData().toInt(), static_cast<int>(UnitSystem::Si));
    QVERIFY(!units->isEnabled());
    QCOMPARE(LabelText(panel, "sizeUnit"), QStringLiteral("mm"));
    QCOMPARE(LabelText(panel, "nominalValue"), QStringLiteral("178.00"));
    QCOMPARE(LabelText(panel, "availableValue"), QStringLiteral("133.50"));
    QCOMPARE(LabelText(panel, "availableUnit"), QStringLiteral("kN"));
    QCOMPARE(LabelText(panel, "ratioValue"), QStringLiteral("1.049"));
    QVERIFY(LabelText(panel, "verdictLabel").startsWith(QStringLiteral("NOT adequate")));
    QVERIFY(LabelText(panel, "coefficientLabel").contains(QStringLiteral("l = 528.73 mm")));
    CheckAgainstTheModule(panel);

    // A pattern's C again: the units are the engineer's choice once more.
    panel.SetCoefficient(Table88());
    QVERIFY(units->isEnabled());
  }

  // Switching the units converts the numbers typed: 5/16 in is 7.9375 mm, 140 kips 622.751 kN,
  // and the design is the same weld under the same load (the strength in the new unit).
  void switchingUnitsConverts() {
    using namespace orvanta;
    using namespace orvanta::app;
    DesignPanel panel;
    // Welds long enough in either unit (100 and 50 mm) for the full size to count.
    CoefficientSource source = Table88();
    source.calculation = PatternCase{PatternKind::CLoadRight, 100, 50, 25, 0};
    panel.SetCoefficient(source);
    SetField(panel, "sizeField", QStringLiteral("5"));
    SetField(panel, "loadField", QStringLiteral("140"));
    SetField(panel, "thicknessField", QStringLiteral("0.375"));
    const double ratioUs = panel.CurrentResult()->ratio;
    const double availableUs = panel.CurrentResult()->available;
    auto* units = Child<QComboBox>(panel, "unitsBox");
    units->setCurrentIndex(units->findData(static_cast<int>(UnitSystem::Si)));
    QCOMPARE(Child<QLineEdit>(panel, "sizeField")->text(), QStringLiteral("7.9375"));
    QCOMPARE(Child<QLineEdit>(panel, "loadField")->text(), QStringLiteral("622.751"));
    QCOMPARE(Child<QLineEdit>(panel, "thicknessField")->text(), QStringLiteral("9.525"));
    QVERIFY(LabelText(panel, "unitsNote").contains(QStringLiteral("5/16 in \u2192 7.9375 mm")));
    QVERIFY(LabelText(panel, "unitsNote").contains(QStringLiteral("140 kips \u2192 622.751 kN")));
    const std::optional<DesignInput> si = panel.CurrentInput();
    QVERIFY(si.has_value());
    QCOMPARE(si->units, UnitSystem::Si);
    QVERIFY(std::fabs(si->D - 5 * 25.4 / 16) < 1e-12);
    QVERIFY(std::fabs(si->load - 140 * 4.4482216) < 1e-9);
    QVERIFY(std::fabs(*si->thickness - 0.375 * 25.4) < 1e-12);
    // The weld and the load are the same; only the window's L is read in mm now (a length of
    // 10 mm in place of 10 in), so the strength scales with 1/25.4 of the length only through l.
    QVERIFY(std::fabs(panel.CurrentResult()->available -
                      availableUs * 4.4482216 / 25.4) < 1e-9 * availableUs);
    QVERIFY(std::fabs(panel.CurrentResult()->ratio - ratioUs * 25.4) < 1e-9 * ratioUs * 25.4);

    // Back: the numbers typed, exactly.
    units->setCurrentIndex(units->findData(static_cast<int>(UnitSystem::Us)));
    QCOMPARE(Child<QLineEdit>(panel, "sizeField")->text(), QStringLiteral("5"));
    QCOMPARE(Child<QLineEdit>(panel, "loadField")->text(), QStringLiteral("140"));
    QCOMPARE(Child<QLineEdit>(panel, "thicknessField")->text(), QStringLiteral("0.375"));
    QCOMPARE(panel.CurrentResult()->ratio, ratioUs);

    // A text that is not a number is cleared, and the note says so.
    SetField(panel, "loadField", QStringLiteral("abc"));
    QCOMPARE(LabelText(panel, "unitsNote"), QString());
    units->setCurrentIndex(units->findData(static_cast<int>(UnitSystem::Si)));
    QCOMPARE(Child<QLineEdit>(panel, "loadField")->text(), QString());
    QVERIFY(LabelText(panel, "unitsNote").contains(QStringLiteral("\"abc\"")));
    QVERIFY(LabelText(panel, "unitsNote").contains(QStringLiteral("Cleared")));
  }

  // The panel names the model that gave C and offers the refined one when it was the reference
  // model; the button keeps its room when hidden, so the panel's rows stay where they are.
  void offersTheRefinedModel() {
    using namespace orvanta;
    using namespace orvanta::app;
    DesignPanel panel;
    auto* refined = Child<QPushButton>(panel, "refinedButton");
    QVERIFY(!refined->isVisibleTo(&panel));
    panel.SetCoefficient(Table88(ElementModel::Reference()));
    QVERIFY(LabelText(panel, "coefficientLabel").startsWith(QStringLiteral("C from the reference model")));
    QVERIFY(refined->isVisibleTo(&panel));
    QSignalSpy asked(&panel, &DesignPanel::refinedModelRequested);
    QTest::mouseClick(refined, Qt::LeftButton);
    QCOMPARE(asked.count(), 1);
    panel.SetCoefficient(Table88(ElementModel::Refined()));
    QVERIFY(LabelText(panel, "coefficientLabel").startsWith(QStringLiteral("C from the refined model")));
    QVERIFY(!refined->isVisibleTo(&panel));
  }

  // A US weld size in sixteenths or as a fraction of an inch; below one sixteenth it is refused
  // with the hint that D counts sixteenths; no size past the largest is ever adequate.
  void weldSizeAsTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("sixteenths");
    QTest::newRow("sixteenths") << QStringLiteral("5") << 5.0;
    QTest::newRow("5/16") << QStringLiteral("5/16") << 5.0;
    QTest::newRow("3/8") << QStringLiteral("3/8") << 6.0;
    QTest::newRow("1/2 with blanks") << QStringLiteral(" 1/2 ") << 8.0;
    QTest::newRow("one sixteenth") << QStringLiteral("1") << 1.0;
  }
  void weldSizeAsTyped() {
    using namespace orvanta::app;
    QFETCH(QString, typed);
    QFETCH(double, sixteenths);
    DesignPanel panel;
    panel.SetCoefficient(Table88());
    SetField(panel, "loadField", QStringLiteral("140"));
    SetField(panel, "sizeField", typed);
    QVERIFY(panel.CurrentInput().has_value());
    QCOMPARE(panel.CurrentInput()->D, sixteenths);
    CheckAgainstTheModule(panel);
  }

  void weldSizeRefused_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("inches") << QStringLiteral("0.3125")
                            << QStringLiteral("D counts sixteenths of an inch: \"0.3125\" is less "
                                              "than 1/16 in; for 5/16 in type 5 or 5/16.");
    QTest::newRow("a fraction below 1/16")
        << QStringLiteral("1/32")
        << QStringLiteral("D counts sixteenths of an inch: \"1/32\" is less than 1/16 in.");
    QTest::newRow("no denominator") << QStringLiteral("5/")
                                    << QStringLiteral("The weld size D must be a number from "
                                                      "1e-6 to 1000 (sixteenths of an inch): "
                                                      "\"5/\"");
    QTest::newRow("1e9") << QStringLiteral("1e9")
                         << QStringLiteral("The weld size D must be a number from 1e-6 to 1000 "
                                           "(sixteenths of an inch): \"1e9\"");
  }
  void weldSizeRefused() {
    using namespace orvanta::app;
    QFETCH(QString, typed);
    QFETCH(QString, message);
    DesignPanel panel;
    panel.SetCoefficient(Table88());
    SetField(panel, "loadField", QStringLiteral("140"));
    SetField(panel, "sizeField", typed);
    QVERIFY(!panel.CurrentResult().has_value());
    QCOMPARE(LabelText(panel, "verdictLabel"), message);
    QVERIFY(!LabelText(panel, "verdictLabel").contains(QStringLiteral("Adequate")));
  }

  // The strength before a load is typed; reduced fractions; a height that does not change as
  // messages come and go.
  void strengthBeforeTheLoadAndAQuietHeight() {
    using namespace orvanta;
    using namespace orvanta::app;
    DesignPanel panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    const auto height = [&panel] {
      QCoreApplication::processEvents();
      panel.layout()->activate();
      return panel.layout()->totalHeightForWidth(panel.width());
    };
    const int empty = height();
    panel.SetCoefficient(Table88());
    SetField(panel, "sizeField", QStringLiteral("4"));
    // No load: Rn = 3.90 × 1.00 × 4 × 10 = 156.00 kips, φRn = 117.00 kips; nothing judged yet.
    QVERIFY(!panel.CurrentResult().has_value());
    QCOMPARE(LabelText(panel, "nominalValue"), QStringLiteral("156.00"));
    QCOMPARE(LabelText(panel, "availableValue"), QStringLiteral("117.00"));
    QVERIFY(LabelText(panel, "formulaLabel").contains(QStringLiteral("= 156.00 kips")));
    QCOMPARE(LabelText(panel, "ratioValue"), QStringLiteral("\u2014"));
    QCOMPARE(LabelText(panel, "verdictLabel"), QStringLiteral("Enter the required strength (kips)."));
    QCOMPARE(height(), empty);

    // 4/16 in is written 1/4 in; D_min for 140 kips is 5/16.
    SetField(panel, "thicknessField", QStringLiteral("0.625"));
    QCOMPARE(LabelText(panel, "filletValue"), QStringLiteral("1/4"));
    SetField(panel, "loadField", QStringLiteral("140"));
    QCOMPARE(LabelText(panel, "minimumSizeValue"), QStringLiteral("5/16"));
    QCOMPARE(height(), empty);
    // A warning comes (1/8 in on 3/8 in plate) and goes.
    SetField(panel, "thicknessField", QStringLiteral("0.375"));
    SetField(panel, "sizeField", QStringLiteral("2"));
    QVERIFY(LabelText(panel, "warningLabel").startsWith(QStringLiteral("Warning: D = 1/8 in")));
    QCOMPARE(height(), empty);
    SetField(panel, "sizeField", QStringLiteral("abc"));
    QCOMPARE(height(), empty);
    auto* units = Child<QComboBox>(panel, "unitsBox");
    units->setCurrentIndex(1);
    QVERIFY(!LabelText(panel, "unitsNote").isEmpty());
    QCOMPARE(height(), empty);
    panel.ClearCoefficient();
    QCOMPARE(height(), empty);
  }

  // The checks as a table, each with its clause for the chosen edition: the maximum size along
  // an edge of a 3/8 in part is 3/8 − 1/16 = 5/16 in: D = 5 passes, D = 6 fails and the verdict
  // over every check is then NOT adequate although the strength suffices.
  void checksTableWithTheirClauses() {
    using namespace orvanta;
    using namespace orvanta::app;
    DesignPanel panel;
    panel.SetCoefficient(Table88());
    SetField(panel, "loadField", QStringLiteral("100"));
    SetField(panel, "sizeField", QStringLiteral("5"));
    auto* table = Child<QTableWidget>(panel, "checksTable");
    const auto rowOf = [table](const QString& title) {
      for (int r = 0; r < table->rowCount(); ++r) {
        if (table->item(r, 0) != nullptr && table->item(r, 0)->text() == title) return r;
      }
      return -1;
    };
    QCOMPARE(table->rowCount(), 5);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Strength"));
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("J2.4, Table J2.5"));
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("pass"));
    const int edge = rowOf(QStringLiteral("Maximum size along an edge"));
    QVERIFY(edge > 0);
    QCOMPARE(table->item(edge, 2)->text(), QStringLiteral("not-checked"));
    SetField(panel, "edgeField", QStringLiteral("0.375"));
    QCOMPARE(table->item(edge, 2)->text(), QStringLiteral("pass"));
    QCOMPARE(table->item(edge, 3)->text(), QStringLiteral("5"));
    QCOMPARE(table->item(edge, 4)->text(), QStringLiteral("5"));
    QVERIFY(LabelText(panel, "overallVerdict").startsWith(QStringLiteral("Verdict: adequate")));
    SetField(panel, "sizeField", QStringLiteral("6"));
    QCOMPARE(table->item(edge, 2)->text(), QStringLiteral("fail"));
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("pass"));
    QVERIFY(LabelText(panel, "overallVerdict").startsWith(QStringLiteral("Verdict: NOT adequate")));
    // The strength's own line says it is the strength alone, not in the colour of an adequate weld.
    QVERIFY(LabelText(panel, "verdictLabel").startsWith(QStringLiteral("Adequate")));
    QVERIFY(LabelText(panel, "verdictLabel").contains(QStringLiteral("strength alone")));
    QVERIFY(!Child<QLabel>(panel, "verdictLabel")->styleSheet().contains(QStringLiteral("#1a7f37")));
    SetField(panel, "sizeField", QStringLiteral("5"));
    QVERIFY(!LabelText(panel, "verdictLabel").contains(QStringLiteral("strength alone")));
    QVERIFY(Child<QLabel>(panel, "verdictLabel")->styleSheet().contains(QStringLiteral("#1a7f37")));
    SetField(panel, "sizeField", QStringLiteral("6"));
    // The record carries the checks as the panel shows them.
    const std::optional<DesignRecord> record = panel.CurrentChecks();
    QVERIFY(record.has_value());
    QCOMPARE(record->checks.size(), std::size_t{5});
    QCOMPARE(record->checkInput.edgeThickness.value_or(0), 0.375);
    QCOMPARE(record->checks[static_cast<std::size_t>(edge)].status, CheckStatus::Fail);

    // The edition changes the clauses: the concentric-free strength row stays, and the record's
    // edition follows.
    QSignalSpy chosen(&panel, &DesignPanel::editionChanged);
    panel.SetEdition(Edition::Aisc360_05);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(panel.CurrentChecks()->edition, Edition::Aisc360_05);
    QCOMPARE(table->item(edge, 1)->text(), Text(ClauseText(Edition::Aisc360_05, Clause::MaximumSize)));

    // The base metal: Fu and thickness together; one alone is named.
    SetField(panel, "baseFuField", QStringLiteral("58"));
    QVERIFY(!panel.CurrentResult().has_value());
    QVERIFY(LabelText(panel, "verdictLabel").contains(QStringLiteral("go together")));
    SetField(panel, "baseThicknessField", QStringLiteral("0.5"));
    QVERIFY(panel.CurrentResult().has_value());
    const int base = rowOf(QStringLiteral("Base metal thickness"));
    QVERIFY(base > 0);
    QVERIFY(table->item(base, 2)->text() != QStringLiteral("not-checked"));

    // FEXX in place of the electrode's C1: 80 ksi gives C1 = 80/70.
    SetField(panel, "fexxField", QStringLiteral("80"));
    QVERIFY(std::fabs(panel.CurrentResult()->C1 - 80.0 / 70.0) < 1e-12);
    CheckAgainstTheModule(panel);
  }


  // Several load cases: each solved for its own C on the worker, the window's C serving only its
  // own case, the governing case the engine's, marked in the table and carried by the record.
  void loadCasesGovernAsTheEngineSays() {
    using namespace orvanta;
    using namespace orvanta::app;
    DesignPanel panel;
    const CoefficientSource source = Table88();
    panel.SetCoefficient(source);
    SetField(panel, "loadField", QStringLiteral("100"));
    QVERIFY(panel.CurrentCases().has_value());
    QCOMPARE(panel.CurrentCases()->outcomes.size(), std::size_t{1});
    QCOMPARE(panel.CaseSolvingsStarted(), 0);  // one case: the window's C, no search

    QSignalSpy solved(&panel, &DesignPanel::casesSolved);
    AddCase(panel, QStringLiteral("80"), QStringLiteral("30"), QStringLiteral("10"));
    AddCase(panel, QStringLiteral("120"), QStringLiteral("0"), QStringLiteral("0"));
    // The searches run on the worker: the calls have returned, and no result is shown meanwhile.
    QVERIFY(panel.CasesRunning() || solved.count() > 0);
    if (panel.CasesRunning()) {
      QVERIFY(!panel.CurrentResult().has_value());
      QVERIFY(solved.wait(30000));
    }
    while (panel.CasesRunning()) QVERIFY(solved.wait(30000));
    const std::optional<LoadCasesResult> shown = panel.CurrentCases();
    QVERIFY(shown.has_value());
    QCOMPARE(shown->outcomes.size(), std::size_t{3});

    // The engine, on this thread, for the same cases: the first with the window's C.
    const PatternCase base = std::get<PatternCase>(source.calculation);
    LoadCasesRequest request;
    LoadCase first;
    first.load = 100;
    first.calculation = base;
    first.knownC = source.C;
    request.cases = {first};
    for (const auto& [load, angle, aL] : {std::tuple{80.0, 30.0, 10.0}, std::tuple{120.0, 0.0, 0.0}}) {
      LoadCase c;
      c.load = load;
      c.angle = angle;
      c.aL = aL;
      c.calculation = LoadedCase(base, angle, aL);
      request.cases.push_back(c);
    }
    request.design = *panel.CurrentInput();
    request.options.model = source.model;
    request.searchLength = false;
    SearchObserver observer;
    const LoadCasesResult expected = SolveLoadCases(request, observer);
    QCOMPARE(expected.status, LoadCasesStatus::Solved);
    for (std::size_t i = 0; i < 3; ++i) {
      QCOMPARE(shown->outcomes[i].input.C, expected.outcomes[i].input.C);
      QCOMPARE(shown->outcomes[i].design.ratio, expected.outcomes[i].design.ratio);
    }
    QCOMPARE(shown->outcomes[0].input.C, source.C);
    QVERIFY(shown->outcomes[1].input.C != source.C);
    QCOMPARE(shown->governing, expected.governing);
    QCOMPARE(shown->governing, std::size_t{1});  // the eccentric case at 30°, not the largest load

    // The strength shown is the governing case's; its row is marked.
    QCOMPARE(panel.CurrentInput()->C, expected.outcomes[1].input.C);
    QCOMPARE(panel.CurrentInput()->load, 80.0);
    CheckAgainstTheModule(panel);
    auto* table = Child<QTableWidget>(panel, "casesTable");
    QCOMPARE(table->verticalHeaderItem(1)->text(), QStringLiteral("\u25b6 2"));
    QCOMPARE(table->verticalHeaderItem(0)->text(), QStringLiteral("1"));
    QCOMPARE(table->item(1, 3)->text(),
             QString::fromStdString(FormatNumber(expected.outcomes[1].input.C, 4, 4)));
    QVERIFY(LabelText(panel, "casesStatus").contains(QStringLiteral("Case 2 governs")));

    // The record carries the cases and the governing one.
    const std::optional<DesignRecord> record = panel.CurrentChecks();
    QVERIFY(record.has_value());
    QCOMPARE(record->cases.size(), std::size_t{3});
    QCOMPARE(record->governing, std::size_t{1});
    CalculationRecord r;
    r.calculation = source.calculation;
    r.designInput = panel.CurrentInput();
    r.design = panel.CurrentResult();
    r.designChecks = record;
    const std::vector<std::string> lines = DesignCheckLines(r);
    const auto has = [&lines](const std::string& start, const std::string& part) {
      return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.rfind(start, 0) == 0 && line.find(part) != std::string::npos;
      });
    };
    QVERIFY(has("Load cases: 3", "case 2 governs"));
    QVERIFY(has("Case 2: Pu = 80.00 kips, angle 30\u00b0, aL = 10 in", "(governs)"));
    QVERIFY(has("Case 3: Pu = 120.00 kips", ", adequate"));
    const std::vector<SummaryLine> summary = CalculationSummary(r);
    QVERIFY(std::any_of(summary.begin(), summary.end(), [](const SummaryLine& line) {
      return line.name == "Case 2" && line.value.find("(governs)") != std::string::npos;
    }));

    // A new load for a case needs no new search: its C is kept. Removing the governing case
    // hands the governing role on.
    const int started = panel.CaseSolvingsStarted();
    table->item(2, 0)->setText(QStringLiteral("200"));
    QVERIFY(!panel.CasesRunning());
    QCOMPARE(panel.CaseSolvingsStarted(), started);
    QVERIFY(panel.CurrentCases().has_value());
    QCOMPARE(panel.CurrentCases()->governing, std::size_t{2});
    QCOMPARE(panel.CurrentInput()->load, 200.0);
    table->setCurrentCell(2, 0);
    QTest::mouseClick(Child<QPushButton>(panel, "removeCaseButton"), Qt::LeftButton);
    QCOMPARE(table->rowCount(), 2);
    QVERIFY(panel.CurrentCases().has_value());
    QCOMPARE(panel.CurrentCases()->governing, std::size_t{1});

    // A case that cannot be used is named with its number.
    table->item(1, 0)->setText(QStringLiteral("-5"));
    QVERIFY(!panel.CurrentResult().has_value());
    QVERIFY(LabelText(panel, "verdictLabel").startsWith(QStringLiteral("Case 2: ")));
  }

  // Two parallel vertical welds loaded normal to their plane: C at k = 0, whatever kL the window
  // solved, with its clause; the record names it. Offered for that pattern only.
  void outOfPlaneTakesCAtZeroSpacing() {
    using namespace orvanta;
    using namespace orvanta::app;
    DesignPanel panel;
    auto* option = Child<QCheckBox>(panel, "outOfPlaneCheck");
    panel.SetCoefficient(Table88());
    QVERIFY(!option->isEnabled());
    CoefficientSource source;
    source.calculation = PatternCase{PatternKind::ParallelVertical, 10, 5, 4, 20};
    SearchObserver observer;
    source.C = SolveCase(source.calculation, observer).C;
    panel.SetCoefficient(source);
    SetField(panel, "loadField", QStringLiteral("60"));
    QVERIFY(option->isEnabled());
    QVERIFY(panel.CurrentInput().has_value());
    QCOMPARE(panel.CurrentInput()->C, source.C);
    QVERIFY(!panel.CurrentChecks()->outOfPlane);

    QSignalSpy solved(&panel, &DesignPanel::casesSolved);
    option->setChecked(true);
    QVERIFY(panel.CasesRunning());
    QVERIFY(solved.wait(30000));
    const double atZero =
        SolveCase(PatternCase{PatternKind::ParallelVertical, 10, 0, 4, 0}, observer).C;
    QVERIFY(panel.CurrentInput().has_value());
    QCOMPARE(panel.CurrentInput()->C, atZero);
    QVERIFY(atZero != source.C);
    QVERIFY(LabelText(panel, "outOfPlaneNote").contains(QStringLiteral("k = 0")));
    QVERIFY(LabelText(panel, "outOfPlaneNote")
                .contains(Text(ClauseText(panel.CurrentEdition(), Clause::OutOfPlane))));
    QVERIFY(panel.CurrentChecks()->outOfPlane);
    CalculationRecord r;
    r.calculation = source.calculation;
    r.designInput = panel.CurrentInput();
    r.design = panel.CurrentResult();
    r.designChecks = panel.CurrentChecks();
    const std::vector<std::string> lines = DesignCheckLines(r);
    QVERIFY(std::find(lines.begin(), lines.end(), OutOfPlaneLine(panel.CurrentEdition())) !=
            lines.end());
    // A further case out of plane ignores its angle: the same C for any angle.
    AddCase(panel, QStringLiteral("30"), QStringLiteral("45"), QStringLiteral("4"));
    QVERIFY(!panel.CasesRunning());
    QVERIFY(panel.CurrentCases().has_value());
    QCOMPARE(panel.CurrentCases()->outcomes[1].input.C, atZero);
    // Turned off, the window's C is back.
    option->setChecked(false);
    while (panel.CasesRunning()) QVERIFY(solved.wait(30000));
    QVERIFY(panel.CurrentCases().has_value());
    QCOMPARE(panel.CurrentCases()->outcomes[0].input.C, source.C);
  }

  // Ticked for a vertical parallel pair, the out-of-plane box shows no tick once the panel is
  // given another pattern, and the next pair starts with the load in the welds' plane.
  void outOfPlaneBoxClearedOnAnotherPattern() {
    using namespace orvanta;
    using namespace orvanta::app;
    DesignPanel panel;
    auto* option = Child<QCheckBox>(panel, "outOfPlaneCheck");
    CoefficientSource pair;
    pair.calculation = PatternCase{PatternKind::ParallelVertical, 10, 5, 4, 0};
    pair.C = 3.0;
    panel.SetCoefficient(pair);
    option->setChecked(true);
    QVERIFY(panel.OutOfPlane());
    panel.SetCoefficient(Table88());
    QVERIFY(!option->isEnabled());
    QVERIFY(!option->isChecked());
    panel.SetCoefficient(pair);
    QVERIFY(option->isEnabled());
    QVERIFY(!panel.OutOfPlane());
  }

  // The heading names the pattern as the window's list does, not by its command-line name.
  void headingNamesThePatternAsTheList() {
    using namespace orvanta;
    using namespace orvanta::app;
    DesignPanel panel;
    panel.SetCoefficient(Table88());
    const QString heading = LabelText(panel, "coefficientLabel");
    QVERIFY2(heading.contains(QStringLiteral("C Shape - Load at Right")), qPrintable(heading));
    QVERIFY(!heading.contains(QStringLiteral("c-load-right")));
  }

  // A cell of the cases table reached with Tab opens with its number selected: what is typed
  // replaces it, as in the panel's fields.
  void typingAfterTabReplacesTheCell() {
    using namespace orvanta;
    using namespace orvanta::app;
    DesignPanel panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QApplication::setActiveWindow(&panel);
    panel.SetCoefficient(Table88());
    SetField(panel, "loadField", QStringLiteral("140"));
    AddCase(panel, QStringLiteral("80"), QStringLiteral("30"), QStringLiteral("4"));
    auto* table = Child<QTableWidget>(panel, "casesTable");
    table->setFocus();
    table->setCurrentCell(1, 1);
    table->editItem(table->item(1, 1));
    QApplication::processEvents();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor != nullptr);
    QTest::keyClicks(editor, QStringLiteral("45"));
    QTest::keyClick(editor, Qt::Key_Tab);  // on to aL, 4
    QApplication::processEvents();
    editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor != nullptr);
    QTest::keyClicks(editor, QStringLiteral("2.5"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("45"));
    QCOMPARE(table->item(1, 2)->text(), QStringLiteral("2.5"));
  }

  // The electrode, the weld size, the basis and the units are remembered: a new panel on the same
  // store shows them again, the size in the units it was typed in.
  void weldInputsAreRemembered() {
    using namespace orvanta;
    using namespace orvanta::app;
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("settings.ini"));
    {
      QtSettingsStore store(file);
      DesignPanel panel;
      panel.SetSettings(&store);
      ChooseElectrode(panel, Electrode::E80);
      Child<QComboBox>(panel, "basisBox")->setCurrentIndex(1);
      SetField(panel, "sizeField", QStringLiteral("6"));
      auto* units = Child<QComboBox>(panel, "unitsBox");
      units->setCurrentIndex(units->findData(static_cast<int>(UnitSystem::Si)));
      SetField(panel, "sizeField", QStringLiteral("10"));  // mm
    }
    QtSettingsStore store(file);
    DesignPanel panel;
    panel.SetSettings(&store);
    panel.SetCoefficient(Table88());
    SetField(panel, "loadField", QStringLiteral("500"));
    QCOMPARE(Child<QComboBox>(panel, "unitsBox")->currentData().toInt(),
             static_cast<int>(UnitSystem::Si));
    QCOMPARE(Child<QComboBox>(panel, "basisBox")->currentData().toInt(),
             static_cast<int>(DesignBasis::Asd));
    QCOMPARE(Child<QComboBox>(panel, "electrodeBox")->currentData().toInt(),
             static_cast<int>(Electrode::E80));
    QCOMPARE(Child<QLineEdit>(panel, "sizeField")->text(), QStringLiteral("10"));
    QVERIFY(panel.CurrentInput().has_value());
    QVERIFY(LabelText(panel, "unitsNote").isEmpty());  // restored, not converted
    // A panel without a store starts from the defaults.
    DesignPanel fresh;
    QCOMPARE(Child<QLineEdit>(fresh, "sizeField")->text(), QStringLiteral("5"));
    QCOMPARE(Child<QComboBox>(fresh, "unitsBox")->currentData().toInt(),
             static_cast<int>(UnitSystem::Us));
  }

  // "Find the minimum length" searches for the governing case: its aL, angle and load, with the
  // electrode strength given.
  void minimumLengthOfTheGoverningCase() {
    using namespace orvanta;
    using namespace orvanta::app;
    DesignPanel panel;
    panel.SetCoefficient(Table88());
    SetField(panel, "loadField", QStringLiteral("60"));
    SetField(panel, "fexxField", QStringLiteral("80"));
    QSignalSpy solved(&panel, &DesignPanel::casesSolved);
    AddCase(panel, QStringLiteral("90"), QStringLiteral("15"), QStringLiteral("6"));
    while (panel.CasesRunning()) QVERIFY(solved.wait(30000));
    QVERIFY(panel.CurrentCases().has_value());
    QCOMPARE(panel.CurrentCases()->governing, std::size_t{1});
    QSignalSpy finished(&panel, &DesignPanel::minimumLengthFinished);
    panel.StartMinimumLength();
    QVERIFY(panel.MinimumLengthInput().has_value());
    const LengthSearchInput input = *panel.MinimumLengthInput();
    QCOMPARE(input.pattern.aL, 6.0);
    QCOMPARE(input.pattern.angle, 15.0);
    QCOMPARE(input.load, 90.0);
    QCOMPARE(input.fexx.value_or(0), 80.0);
    panel.CancelMinimumLength();
    if (panel.MinimumLengthRunning()) QVERIFY(finished.wait(30000));
  }

  // Before a load is typed the checks table names every check, says what each one waits for,
  // and shows those that need no load; the table and the panel keep one height through it all,
  // load cases included.
  void checksBeforeTheLoad() {
    using namespace orvanta;
    using namespace orvanta::app;
    DesignPanel panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    const auto height = [&panel] {
      QCoreApplication::processEvents();
      panel.layout()->activate();
      return panel.layout()->totalHeightForWidth(panel.width());
    };
    auto* table = Child<QTableWidget>(panel, "checksTable");
    const int empty = height();
    const int tableHeight = table->height();
    const QStringList titles = {QStringLiteral("Strength"), QStringLiteral("Minimum size"),
                                QStringLiteral("Maximum size along an edge"),
                                QStringLiteral("Minimum length"),
                                QStringLiteral("Base metal thickness")};
    const auto titlesShown = [&] {
      QStringList shown;
      for (int r = 0; r < table->rowCount(); ++r) shown.push_back(table->item(r, 0)->text());
      return shown;
    };
    // No C yet: every check named, waiting.
    QCOMPARE(titlesShown(), titles);
    for (int r = 0; r < table->rowCount(); ++r) {
      QCOMPARE(table->item(r, 2)->text(), QStringLiteral("not-checked"));
      QVERIFY(!table->item(r, 3)->text().isEmpty());
    }
    QVERIFY(table->item(0, 3)->text().contains(QStringLiteral("C")));

    panel.SetCoefficient(Table88());
    SetField(panel, "thicknessField", QStringLiteral("0.375"));
    // C and the weld, no load: the strength waits for it; the checks of the welds are made.
    QCOMPARE(titlesShown(), titles);
    QVERIFY(table->item(0, 3)->text().contains(QStringLiteral("required strength")));
    QCOMPARE(table->item(1, 2)->text(), QStringLiteral("pass"));
    QCOMPARE(table->item(2, 2)->text(), QStringLiteral("not-checked"));
    QVERIFY(table->item(2, 3)->text().contains(QStringLiteral("edge")));
    QCOMPARE(table->item(3, 2)->text(), QStringLiteral("pass"));
    QVERIFY(table->item(4, 3)->text().contains(QStringLiteral("Fu")));
    QCOMPARE(table->height(), tableHeight);
    QCOMPARE(height(), empty);

    SetField(panel, "loadField", QStringLiteral("100"));
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("pass"));
    QCOMPARE(titlesShown(), titles);
    QCOMPARE(table->height(), tableHeight);
    QCOMPARE(height(), empty);
    // Load cases scroll in their table: the panel keeps its height.
    QSignalSpy solved(&panel, &DesignPanel::casesSolved);
    for (int i = 0; i < 5; ++i) {
      AddCase(panel, QStringLiteral("50"), QStringLiteral("0"), QString::number(i + 1));
    }
    while (panel.CasesRunning()) QVERIFY(solved.wait(30000));
    QVERIFY(panel.CurrentResult().has_value());
    QCOMPARE(height(), empty);
    panel.ClearCoefficient();
    QCOMPARE(height(), empty);
  }

  // A weld shorter than 4 × its size counts with a quarter of its length as its size, as the
  // command line counts it: kL = 1 in with D = 5/16 in (4 × D = 1.25 in) gives 0.25 in = 4/16.
  void shortWeldCountsItsEffectiveSize() {
    using namespace orvanta;
    using namespace orvanta::app;
    DesignPanel panel;
    CoefficientSource source = Table88();
    source.calculation = PatternCase{PatternKind::CLoadRight, 10, 1, 2.5, 0};
    panel.SetCoefficient(source);
    SetField(panel, "loadField", QStringLiteral("100"));
    SetField(panel, "sizeField", QStringLiteral("5"));
    QVERIFY(panel.CurrentInput().has_value());
    QCOMPARE(panel.CurrentInput()->D, 4.0);
    QCOMPARE(panel.CurrentChecks()->checkInput.D, 5.0);
  }

  // The directional increase follows the model that gave C; turning it off asks for C again.
  // The directional increase is the panel's own: turned off, the panel finds every case's C again
  // with k_ds = 1.0 (the window's C, found with the increase, serves no case then), and a new C
  // from the window leaves the panel's choice as it is.
  void directionalIncreaseIsThePanelsOwn() {
    using namespace orvanta;
    using namespace orvanta::app;
    DesignPanel panel;
    CoefficientSource source = Table88();
    SearchObserver observer;
    source.C = SolveCase(source.calculation, observer).C;
    panel.SetCoefficient(source);
    auto* increase = Child<QCheckBox>(panel, "increaseCheck");
    QVERIFY(increase->isChecked());
    QVERIFY(LabelText(panel, "increaseNote")
                .contains(QStringLiteral("single-sided welds to rectangular HSS ends in tension, "
                                         "or the engineer's choice")));
    SetField(panel, "loadField", QStringLiteral("100"));
    AddCase(panel, QStringLiteral("80"), QStringLiteral("30"), QStringLiteral("5"));
    QSignalSpy solved(&panel, &DesignPanel::casesSolved);
    while (panel.CasesRunning()) QVERIFY(solved.wait(30000));
    QCOMPARE(panel.CurrentCases()->outcomes[0].input.C, source.C);

    increase->setChecked(false);
    QVERIFY(panel.CasesRunning());
    QVERIFY(!panel.CurrentResult().has_value());  // never the window's C meanwhile
    while (panel.CasesRunning()) QVERIFY(solved.wait(30000));
    SearchOptions plain;
    plain.model.directionalIncrease = false;
    const PatternCase base = std::get<PatternCase>(source.calculation);
    const double first = SolveCase(base, observer, plain).C;
    const double second = SolveCase(LoadedCase(base, 30, 5), observer, plain).C;
    QVERIFY(first < source.C);
    QCOMPARE(panel.CurrentCases()->outcomes[0].input.C, first);
    QCOMPARE(panel.CurrentCases()->outcomes[1].input.C, second);
    QVERIFY(!panel.CurrentChecks()->directionalIncrease);
    QVERIFY(LabelText(panel, "coefficientLabel").contains(QStringLiteral("k_ds = 1.0")));
    // The C the design used, with its search, for the record.
    const auto designed = panel.Designed();
    QVERIFY(designed.has_value() && designed->result.has_value());
    QCOMPARE(designed->C, panel.CurrentInput()->C);
    QCOMPARE(designed->result->C, designed->C);

    // The window's C again (Calculate pressed): the panel keeps its choice, and its C.
    panel.SetCoefficient(source);
    QVERIFY(!increase->isChecked());
    while (panel.CasesRunning()) QVERIFY(solved.wait(30000));
    QCOMPARE(panel.CurrentCases()->outcomes[0].input.C, first);
    // On again: the window's C serves its own case.
    increase->setChecked(true);
    while (panel.CasesRunning()) QVERIFY(solved.wait(30000));
    QCOMPARE(panel.CurrentCases()->outcomes[0].input.C, source.C);
    QVERIFY(!panel.Designed()->result.has_value() || panel.Designed()->index == 1);
  }

  // A change of units converts the load cases' loads and eccentricities as it converts the
  // fields: a load of 120 kips is 533.79 kN, never 120 kN; back, the numbers typed return.
  void switchingUnitsConvertsTheLoadCases() {
    using namespace orvanta;
    using namespace orvanta::app;
    DesignPanel panel;
    panel.SetCoefficient(Table88());
    SetField(panel, "loadField", QStringLiteral("140"));
    AddCase(panel, QStringLiteral("120"), QStringLiteral("45"), QStringLiteral("4"));
    AddCase(panel, QStringLiteral("200"), QStringLiteral("0"), QStringLiteral("8"));
    QSignalSpy solved(&panel, &DesignPanel::casesSolved);
    while (panel.CasesRunning()) QVERIFY(solved.wait(30000));
    auto* table = Child<QTableWidget>(panel, "casesTable");
    auto* units = Child<QComboBox>(panel, "unitsBox");
    units->setCurrentIndex(units->findData(static_cast<int>(UnitSystem::Si)));
    while (panel.CasesRunning()) QVERIFY(solved.wait(30000));
    const std::optional<LoadCasesResult> si = panel.CurrentCases();
    QVERIFY(si.has_value());
    QCOMPARE(si->outcomes.size(), std::size_t{3});
    // Each case's load is the same force: its ratio to case 1's load is the one typed.
    const std::optional<DesignRecord> siChecks = panel.CurrentChecks();
    QVERIFY(siChecks.has_value());
    const double caseOne = si->outcomes[0].input.load;
    QVERIFY(std::fabs(caseOne - 140 * 4.4482216) < 1e-9);
    for (const auto& [row, load, aL] : {std::tuple{1, 120.0, 4.0}, std::tuple{2, 200.0, 8.0}}) {
      const LoadCaseOutcome& o = si->outcomes[static_cast<std::size_t>(row)];
      QVERIFY(std::fabs(o.input.load / caseOne - load / 140) < 1e-12);
      const CaseRow& shown = siChecks->cases[static_cast<std::size_t>(row)];
      QVERIFY(shown.aL.has_value());
      QVERIFY(std::fabs(*shown.aL - aL * 25.4) < 1e-12);
      QCOMPARE(table->item(row, 0)->text(),
               Text(FormatNumber(ConvertQuantity(load, Quantity::Force, UnitSystem::Us,
                                                 UnitSystem::Si),
                                 0, 4)));
      QCOMPARE(table->item(row, 2)->text(), Text(FormatNumber(aL * 25.4, 0, 4)));
      QCOMPARE(table->item(row, 1)->text(), row == 1 ? QStringLiteral("45") : QStringLiteral("0"));
    }
    QVERIFY(LabelText(panel, "unitsNote").contains(QStringLiteral("case 2 Pu 120 kips \u2192")));
    QVERIFY(LabelText(panel, "unitsNote").contains(QStringLiteral("case 3 aL 8 in \u2192 203.2 mm")));

    // Back to US: the numbers typed, exactly, and the same ratios as before the round trip.
    units->setCurrentIndex(units->findData(static_cast<int>(UnitSystem::Us)));
    while (panel.CasesRunning()) QVERIFY(solved.wait(30000));
    QCOMPARE(table->item(1, 0)->text(), QStringLiteral("120"));
    QCOMPARE(table->item(1, 2)->text(), QStringLiteral("4"));
    QCOMPARE(table->item(2, 0)->text(), QStringLiteral("200"));
    QCOMPARE(table->item(2, 2)->text(), QStringLiteral("8"));
    QCOMPARE(panel.CurrentCases()->outcomes[1].input.load, 120.0);
    QCOMPARE(panel.CurrentCases()->outcomes[2].input.load, 200.0);

    // A weld group file in mm switches the panel to SI by itself: the cases' loads follow.
    panel.SetCoefficient(PlateAroundPipe());
    QCOMPARE(units->currentData().toInt(), static_cast<int>(UnitSystem::Si));
    QCOMPARE(table->item(1, 0)->text(),
             Text(FormatNumber(ConvertQuantity(120, Quantity::Force, UnitSystem::Us,
                                               UnitSystem::Si),
                               0, 4)));
    // A load that is not a number is cleared and named, not carried over as a number.
    panel.SetCoefficient(Table88());
    units->setCurrentIndex(units->findData(static_cast<int>(UnitSystem::Us)));
    table->item(1, 0)->setText(QStringLiteral("abc"));
    units->setCurrentIndex(units->findData(static_cast<int>(UnitSystem::Si)));
    QCOMPARE(table->item(1, 0)->text(), QString());
    QVERIFY(LabelText(panel, "unitsNote").contains(QStringLiteral("case 2 Pu \"abc\"")));
  }

  // The checks table cuts no text, in every state it shows: before a C, before the load, with
  // every check given (values in the hundreds, sixteenths of an inch), with ASD and in SI; and so
  // again after the font grows by a fifth once the panel is built (a desktop's own font, or the
  // item views' font the platform sets), and in the panel at its narrowest.
  void checksTableShowsEveryTextWhole() {
    using namespace orvanta;
    using namespace orvanta::app;
    const QFont font = QApplication::font();
    const auto states = [](DesignPanel& panel) {
      auto* table = Child<QTableWidget>(panel, "checksTable");
      panel.ClearCoefficient();
      CheckTextsWhole(*table);  // no C yet
      panel.SetCoefficient(Table88());
      SetField(panel, "loadField", QString());
      CheckTextsWhole(*table);  // waits for the load
      SetField(panel, "loadField", QStringLiteral("140"));
      SetField(panel, "thicknessField", QStringLiteral("0.375"));
      CheckTextsWhole(*table);  // the edge and base metal wait for their inputs
      SetField(panel, "edgeField", QStringLiteral("0.25"));
      SetField(panel, "baseFuField", QStringLiteral("58"));
      SetField(panel, "baseThicknessField", QStringLiteral("0.375"));
      SetField(panel, "sizeField", QStringLiteral("12"));
      QVERIFY(panel.CurrentChecks().has_value());
      CheckTextsWhole(*table);
      auto* basis = Child<QComboBox>(panel, "basisBox");
      basis->setCurrentIndex(1);
      CheckTextsWhole(*table);
      auto* units = Child<QComboBox>(panel, "unitsBox");
      units->setCurrentIndex(units->findData(static_cast<int>(UnitSystem::Si)));
      SetField(panel, "loadField", QStringLiteral("1234.5"));
      CheckTextsWhole(*table);
      // Back to nothing given: the texts of waiting wrap in the value, limit and unit columns.
      units->setCurrentIndex(units->findData(static_cast<int>(UnitSystem::Us)));
      for (const char* field : {"edgeField", "baseFuField", "baseThicknessField", "sizeField"}) {
        SetField(panel, field, QString());
      }
      CheckTextsWhole(*table);
    };
    for (const double scale : {1.0, 1.2}) {
      DesignPanel panel;
      panel.show();
      QVERIFY(QTest::qWaitForWindowExposed(&panel));
      QFont larger = font;
      larger.setPointSizeF(font.pointSizeF() * scale);
      QApplication::setFont(larger);
      QApplication::processEvents();
      states(panel);
      if (QTest::currentTestFailed()) break;
      // A narrower panel: the check's name column narrows, and the rows take the lines it needs.
      panel.resize(panel.minimumSizeHint().width(), panel.height());
      QApplication::processEvents();
      states(panel);
      if (QTest::currentTestFailed()) break;
    }
    QApplication::setFont(font);
  }

  // The cases table shows its verdicts whole, "NOT adequate" in bold on the governing row too,
  // and with more cases than it shows at once (its scroll bar then takes room).
  void casesTableShowsEveryTextWhole() {
    using namespace orvanta;
    using namespace orvanta::app;
    DesignPanel panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.SetCoefficient(Table88());
    SetField(panel, "loadField", QStringLiteral("140"));
    auto* table = Child<QTableWidget>(panel, "casesTable");
    QSignalSpy solved(&panel, &DesignPanel::casesSolved);
    for (const auto& [load, angle, aL] :
         {std::tuple{"900", "0", "12"}, std::tuple{"950.5", "45", "8"},
          std::tuple{"1200", "75", "20"}, std::tuple{"60", "15", "2"}}) {
      AddCase(panel, QString::fromLatin1(load), QString::fromLatin1(angle),
              QString::fromLatin1(aL));
    }
    while (panel.CasesRunning() || !panel.CurrentCases()) QVERIFY(solved.wait(60000));
    QApplication::processEvents();
    bool notAdequate = false;
    for (int r = 0; r < table->rowCount(); ++r) {
      notAdequate = notAdequate || table->item(r, 6)->text() == QStringLiteral("NOT adequate");
    }
    QVERIFY(notAdequate);
    CheckTextsWhole(*table, false);
  }

  void badInputNamesTheValue() {
    using namespace orvanta::app;
    DesignPanel panel;
    panel.SetCoefficient(Table88());
    SetField(panel, "loadField", QStringLiteral("140"));
    SetField(panel, "sizeField", QStringLiteral("-1"));
    QVERIFY(!panel.CurrentResult().has_value());
    QCOMPARE(LabelText(panel, "verdictLabel"),
             QStringLiteral("The weld size D must be a number from 1e-6 to 1000 "
                            "(sixteenths of an inch): \"-1\""));
    QCOMPARE(LabelText(panel, "availableValue"), QStringLiteral("\u2014"));
    QVERIFY(!Child<QPushButton>(panel, "lengthButton")->isEnabled());
    SetField(panel, "sizeField", QStringLiteral("5"));
    SetField(panel, "loadField", QStringLiteral("abc"));
    QVERIFY(LabelText(panel, "verdictLabel").contains(QStringLiteral("(kips): \"abc\"")));
    SetField(panel, "loadField", QStringLiteral("140"));
    SetField(panel, "thicknessField", QStringLiteral("-2"));
    QVERIFY(LabelText(panel, "verdictLabel").contains(QStringLiteral("(in): \"-2\"")));
    SetField(panel, "thicknessField", QString());
    QVERIFY(panel.CurrentResult().has_value());
  }

  void minimumLengthOnTheWorker() {
    using namespace orvanta;
    using namespace orvanta::app;
    DesignPanel panel;
    panel.SetCoefficient(Table88());
    SetField(panel, "loadField", QStringLiteral("140"));
    QSignalSpy finished(&panel, &DesignPanel::minimumLengthFinished);
    QTest::mouseClick(Child<QPushButton>(panel, "lengthButton"), Qt::LeftButton);
    QCOMPARE(panel.SearchesStarted(), 1);
    QVERIFY(finished.wait(30000));
    QVERIFY(!panel.MinimumLengthRunning());
    QVERIFY(panel.MinimumLength().has_value());
    QVERIFY(panel.MinimumLengthInput().has_value());

    // The same search on this thread gives the same length.
    SearchObserver observer;
    const LengthSearchResult expected = FindMinimumLength(*panel.MinimumLengthInput(), observer);
    QCOMPARE(panel.MinimumLength()->status, LengthSearchStatus::Found);
    QCOMPARE(expected.status, LengthSearchStatus::Found);
    QCOMPARE(panel.MinimumLength()->L_min, expected.L_min);
    QCOMPARE(LabelText(panel, "minimumLengthValue"),
             QString::fromStdString(FormatNumber(expected.L_min, 1, 4)));
    QVERIFY(LabelText(panel, "lengthStatusLabel").startsWith(QStringLiteral("L_min = ")));
    auto* progress = Child<QProgressBar>(panel, "lengthProgress");
    QCOMPARE(progress->value(), progress->maximum());

    // A changed input withdraws the length found for the old one, and empties the bar.
    SetField(panel, "sizeField", QStringLiteral("6"));
    QVERIFY(!panel.MinimumLength().has_value());
    QCOMPARE(progress->value(), progress->minimum());
    QVERIFY(progress->maximum() > progress->minimum());
    QCOMPARE(LabelText(panel, "minimumLengthValue"), QStringLiteral("\u2014"));
    QCOMPARE(panel.SearchesStarted(), 1);
  }

  void cancelEndsTheSearch() {
    using namespace orvanta;
    using namespace orvanta::app;
    DesignPanel panel;
    // Fine elements and a load no length carries: a long scan.
    panel.SetCoefficient(Table88(ElementModel::Refined(32)));
    SetField(panel, "loadField", QStringLiteral("1e7"));
    QSignalSpy finished(&panel, &DesignPanel::minimumLengthFinished);
    panel.StartMinimumLength();
    // The search runs on the worker: the call has returned and the window is free.
    QVERIFY(panel.MinimumLengthRunning());
    QVERIFY(!Child<QPushButton>(panel, "lengthButton")->isEnabled());
    auto* cancel = Child<QPushButton>(panel, "cancelButton");
    QVERIFY(cancel->isEnabled());
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(finished.wait(30000));
    QVERIFY(panel.MinimumLength().has_value());
    QCOMPARE(panel.MinimumLength()->status, LengthSearchStatus::Stopped);
    QCOMPARE(LabelText(panel, "lengthStatusLabel"),
             QStringLiteral("L_min: the search was cancelled"));
    QVERIFY(Child<QPushButton>(panel, "lengthButton")->isEnabled());
    QVERIFY(!cancel->isEnabled());
    // The progress bar empties: nothing was found.
    auto* progress = Child<QProgressBar>(panel, "lengthProgress");
    QCOMPARE(progress->value(), progress->minimum());
  }

  void closingWhileSearchingIsSafe() {
    using namespace orvanta::app;
    auto panel = std::make_unique<DesignPanel>();
    panel->SetCoefficient(Table88(orvanta::ElementModel::Refined(32)));
    SetField(*panel, "loadField", QStringLiteral("1e7"));
    panel->StartMinimumLength();
    QVERIFY(panel->MinimumLengthRunning());
    panel.reset();  // stops the worker and waits for it
  }

  // D_min is the smallest size that passes every check, not the size the strength alone needs:
  // the inverted L's flanges, 1.65 in long, are shorter than 4 × 7/16 in, so they count with at
  // most 1.65/4 in = 6.6/16 in, while the load of 70 kips needs 6.916/16 in. The strength-only
  // rounding would have shown 7/16 in, a size that fails its own check.
  void minimumSizeShowsNoSizeForAShortWeld() {
#if ORVANTA_THREAD_SANITIZER
    QSKIP("Runs the command line as a child process, which Clang 14's ThreadSanitizer cannot follow "
          "while worker threads exist; the ordinary suite runs it.");
#endif
    using namespace orvanta;
    using namespace orvanta::app;
    const QJsonObject cli = CommandLineDesign({QStringLiteral("--load"), QStringLiteral("70")});
    QCOMPARE(cli.value(QStringLiteral("D_min_status")).toString(), QStringLiteral("short-weld"));
    DesignPanel panel;
    panel.SetCoefficient(InvertedL(cli.value(QStringLiteral("C")).toDouble()));
    SetField(panel, "sizeField", QStringLiteral("7"));
    SetField(panel, "loadField", QStringLiteral("70"));
    QVERIFY(panel.CurrentResult().has_value());
    QCOMPARE(LabelText(panel, "minimumSizeValue"), QStringLiteral("no size"));
    QVERIFY(LabelText(panel, "minimumSizeUnit").isEmpty());
    const QString reason = LabelText(panel, "minimumSizeLabel");
    QVERIFY2(reason.startsWith(QStringLiteral("D_min: no weld size reaches the load")),
             qPrintable(reason));
    QVERIFY2(reason.contains(QStringLiteral("6.6/16 in")), qPrintable(reason));
    QVERIFY2(reason.contains(QStringLiteral("D = 6.916")), qPrintable(reason));
    QCOMPARE(reason, cli.value(QStringLiteral("D_min_message")).toString());
    // The record the window copies and prints says the same.
    const std::optional<DesignRecord> record = panel.CurrentChecks();
    QVERIFY(record.has_value());
    QCOMPARE(record->minimumSize.status, MinimumSizeStatus::ShortWeld);
    CalculationRecord calculation;
    calculation.calculation = PatternCase{PatternKind::InvertedLRight, 6.05, 1.65, 1.64, 15};
    calculation.designInput = panel.CurrentInput();
    calculation.design = panel.CurrentResult();
    calculation.designChecks = record;
    const std::vector<SummaryLine> summary = CalculationSummary(calculation);
    const auto line = [&summary](const std::string& name) {
      const auto found = std::find_if(summary.begin(), summary.end(),
                                      [&name](const SummaryLine& l) { return l.name == name; });
      return found == summary.end() ? std::string("(missing)") : found->value;
    };
    QCOMPARE(QString::fromStdString(line("D_min")), QStringLiteral("no size"));
    QCOMPARE(QString::fromStdString(line("D_min from")), reason);
  }

  // An ordinary design: the panel's D_min is the command line's, whether the strength sets it or
  // the thinner part's Table J2.4 minimum does (5/16 in over 3/4 in).
  void minimumSizeIsTheCommandLines_data() {
    QTest::addColumn<QString>("load");
    QTest::addColumn<QString>("thickness");
    QTest::addColumn<QString>("check");
    QTest::newRow("strength") << QStringLiteral("50") << QString() << QStringLiteral("strength");
    QTest::newRow("thinner part") << QStringLiteral("20") << QStringLiteral("1")
                                  << QStringLiteral("minimum-size");
  }
  void minimumSizeIsTheCommandLines() {
#if ORVANTA_THREAD_SANITIZER
    QSKIP("Runs the command line as a child process, which Clang 14's ThreadSanitizer cannot follow "
          "while worker threads exist; the ordinary suite runs it.");
#endif
    using namespace orvanta;
    using namespace orvanta::app;
    QFETCH(QString, load);
    QFETCH(QString, thickness);
    QFETCH(QString, check);
    QStringList more{QStringLiteral("--load"), load};
    if (!thickness.isEmpty()) more += {QStringLiteral("--thickness"), thickness};
    const QJsonObject cli = CommandLineDesign(more);
    QCOMPARE(cli.value(QStringLiteral("D_min_status")).toString(), QStringLiteral("found"));
    QCOMPARE(cli.value(QStringLiteral("D_min_check")).toString(), check);
    const double expected = cli.value(QStringLiteral("D_min")).toDouble();
    QVERIFY(expected >= 1);
    DesignPanel panel;
    panel.SetCoefficient(InvertedL(cli.value(QStringLiteral("C")).toDouble()));
    SetField(panel, "sizeField", QStringLiteral("7"));
    SetField(panel, "loadField", load);
    SetField(panel, "thicknessField", thickness);
    QVERIFY(panel.CurrentResult().has_value());
    QCOMPARE(LabelText(panel, "minimumSizeValue"), Text(SixteenthsText(expected)));
    QCOMPARE(LabelText(panel, "minimumSizeUnit"), QStringLiteral("in"));
    QVERIFY(LabelText(panel, "minimumSizeLabel").startsWith(QStringLiteral("D_min = ")));
    const std::optional<DesignRecord> record = panel.CurrentChecks();
    QVERIFY(record.has_value());
    QCOMPARE(record->minimumSize.D, expected);
    if (check == QStringLiteral("minimum-size")) {
      // Above what the strength alone asks: the old, strength-only D_min was smaller.
      QVERIFY(panel.CurrentResult()->D_min < expected);
    }
  }
};

QTEST_MAIN(DesignPanelTest)
#include "design_panel_test.moc"
