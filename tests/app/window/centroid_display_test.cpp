#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "app/pictures/pictures.h"
#include "geometry/patterns.h"
#include "window_test_support.h"

namespace orvanta::app {
namespace {

using testing::Control;
using testing::RecordingMessageBoxService;

const char* const kRow[] = {"centroidXSymbol",  "centroidYSymbol", "centroidXCaption",
                            "centroidYCaption", "centroidXField",  "centroidYField"};

}  // namespace

class CentroidDisplayTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { testing::PrepareTestEnvironment(); }

  void unsymmetricalPatterns_data() {
    QTest::addColumn<int>("pattern");
    QTest::addColumn<QString>("L");
    QTest::addColumn<QString>("kL");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::newRow("C right") << 4 << "10"
                             << "5"
                             << "1.25 "
                             << "Midpoint";
    QTest::newRow("C left") << 5 << "10"
                            << "5"
                            << "1.25 "
                            << "Midpoint";
    QTest::newRow("inverted L right") << 6 << "10"
                                      << "5"
                                      << "0.8333 "
                                      << "3.3333 ";
    QTest::newRow("inverted L left") << 7 << "10"
                                     << "5"
                                     << "0.8333 "
                                     << "3.3333 ";
    QTest::newRow("C right, kL 0") << 4 << "10"
                                   << ""
                                   << "0.0 "
                                   << "Midpoint";
    QTest::newRow("C left, kL 0") << 5 << "10"
                                  << "0"
                                  << "0.0 "
                                  << "Midpoint";
    QTest::newRow("inverted L right, kL 0") << 6 << "10"
                                            << ""
                                            << "0.0 "
                                            << "5.0 ";
    QTest::newRow("inverted L left, kL 0") << 7 << "10"
                                           << ""
                                           << "0.0 "
                                           << "5.0 ";
    QTest::newRow("C right, flanges only") << 4 << ""
                                           << "6"
                                           << "3.0 "
                                           << "Midpoint";
    QTest::newRow("C right, nothing") << 4 << ""
                                      << ""
                                      << "N.A."
                                      << "N.A.";
    QTest::newRow("C left, nothing") << 5 << ""
                                     << ""
                                     << "*ERROR*"
                                     << "*ERROR*";
    QTest::newRow("inverted L right, nothing") << 6 << ""
                                               << "."
                                               << "N.A."
                                               << "N.A.";
    QTest::newRow("inverted L left, nothing") << 7 << "0.000 "
                                              << ""
                                              << "N.A."
                                              << "N.A.";
    // Too large to square: the rows say so instead of showing "inf" or stopping the program.
    QTest::newRow("too large") << 6 << "1e200"
                               << "1e200"
                               << "Too large"
                               << "Too large";
    QTest::newRow("beyond a double") << 4 << "1e400"
                                     << "5"
                                     << "Too large"
                                     << "Too large";
  }

  void unsymmetricalPatterns() {
    QFETCH(int, pattern);
    QFETCH(QString, L);
    QFETCH(QString, kL);
    QFETCH(QString, x);
    QFETCH(QString, y);
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    Control<QComboBox>(window, "patternList")->setCurrentIndex(pattern);
    Control<QLineEdit>(window, "lengthField")->setText(L);
    Control<QLineEdit>(window, "secondDimensionField")->setText(kL);
    QCOMPARE(Control<QLineEdit>(window, "centroidXField")->text(), x);
    QCOMPARE(Control<QLineEdit>(window, "centroidYField")->text(), y);
    for (const char* name : kRow) QVERIFY2(Control<QWidget>(window, name)->isEnabled(), name);
  }

  void symmetricalPatternsBlankTheRows() {
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    auto* list = Control<QComboBox>(window, "patternList");
    Control<QLineEdit>(window, "lengthField")->setText(QStringLiteral("10"));
    Control<QLineEdit>(window, "secondDimensionField")->setText(QStringLiteral("5"));
    for (int pattern : {0, 1, 2, 3}) {
      list->setCurrentIndex(7);
      QCOMPARE(Control<QLineEdit>(window, "centroidXField")->text(), QStringLiteral("0.8333 "));
      list->setCurrentIndex(pattern);
      QCOMPARE(Control<QLineEdit>(window, "centroidXField")->text(), QString());
      QCOMPARE(Control<QLineEdit>(window, "centroidYField")->text(), QString());
      for (const char* name : kRow) QVERIFY2(!Control<QWidget>(window, name)->isEnabled(), name);
    }
  }

  void regionalDecimalSeparator() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    Control<QComboBox>(window, "patternList")->setCurrentIndex(6);
    Control<QLineEdit>(window, "lengthField")->setText(QStringLiteral("10"));
    Control<QLineEdit>(window, "secondDimensionField")->setText(QStringLiteral("5"));
    QCOMPARE(Control<QLineEdit>(window, "centroidXField")->text(), QStringLiteral("0,8333 "));
    QCOMPARE(Control<QLineEdit>(window, "centroidYField")->text(), QStringLiteral("3,3333 "));
    testing::PrepareTestEnvironment();
  }

  // A new pattern shows its diagram and its centroid rows and keeps the log and the status, the
  // history of the last run; the result, found for another pattern, is withdrawn.
  void patternChangeKeepsLogAndWithdrawsResult() {
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    Control<QLineEdit>(window, "lengthField")->setText(QStringLiteral("10"));
    Control<QLineEdit>(window, "secondDimensionField")->setText(QStringLiteral("5"));
    Control<QLineEdit>(window, "eccentricityField")->setText(QStringLiteral("3"));
    Control<QLineEdit>(window, "angleField")->setText(QStringLiteral("15"));
    QVERIFY(testing::CalculateAndWait(window, false));
    const QString result = Control<QLineEdit>(window, "resultField")->text();
    const QString log = window.IterationLogText();
    const QString status = Control<QLabel>(window, "statusLabel")->text();
    QVERIFY(!result.isEmpty());
    QVERIFY(log.startsWith(QStringLiteral("\u2022\u00bb\u00bb Iterating Instantaneous Center:")));

    auto* list = Control<QComboBox>(window, "patternList");
    for (PatternKind kind :
         {PatternKind::InvertedLLeft, PatternKind::RectangleHorizontal, PatternKind::CLoadRight}) {
      list->setCurrentIndex(static_cast<int>(kind));
      QCOMPARE(window.DisplayedDiagram(), static_cast<int>(kind));
      QCOMPARE(Control<QLabel>(window, "patternDiagram")->pixmap().toImage(),
               PatternDiagram(kind, 248).toImage());
      QCOMPARE(Control<QLineEdit>(window, "resultField")->text(), QString());
      QCOMPARE(window.IterationLogText(), log);
      QCOMPARE(Control<QLabel>(window, "statusLabel")->text(), status);
    }
    QCOMPARE(Control<QLineEdit>(window, "centroidXField")->text(), QStringLiteral("1.25 "));
    QCOMPARE(Control<QLineEdit>(window, "centroidYField")->text(), QStringLiteral("Midpoint"));
  }
};

}  // namespace orvanta::app

QTEST_MAIN(orvanta::app::CentroidDisplayTest)
#include "centroid_display_test.moc"
