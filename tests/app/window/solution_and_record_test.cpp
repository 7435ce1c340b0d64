// The picture of the solved group in the window (its toggle and the larger view), the center's
// place in the status line and the calculation record: the copied summary, the PDF report, the
// saved log, and a save that fails.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "app/controls/panels.h"
#include "app/design/design_panel.h"
#include "app/group_editor/group_editor.h"
#include "app/pictures/pictures.h"
#include "app/platform/file_dialog.h"
#include "app/platform/settings_store.h"
#include "app/record/record_commands.h"
#include "app/solution/solution_view.h"
#include "drawing/drawing.h"
#include "format/number_format.h"
#include "presentation/drawing_texts.h"
#include "presentation/run_log_text.h"
#include "presentation/texts.h"
#include "solver/solve_case.h"
#include "weld_file/weld_group_file.h"
#include "window_test_support.h"

namespace orvanta::app {
namespace {

using testing::CalculateAndWait;
using testing::Control;
using testing::EnterPattern;
using testing::Q;
using testing::RecordingMessageBoxService;

void Enter(MainWindow& window, const PatternCase& c) {
  EnterPattern(window, static_cast<int>(c.kind), QString::number(c.L), QString::number(c.kL),
               QString::number(c.aL), QString::number(c.angle));
}

// The engine's result for the same inputs, with the solution, as the window's search runs.
CaseResult Engine(const PatternCase& c) {
  SearchObserver quiet;
  SearchOptions options;
  options.withElements = true;
  return SolveCase(c, quiet, options);
}

// Answers every "Save As" with a path of the test's own and counts the questions; the record
// never asks to open a file.
class FakeFileDialog final : public FileDialogService {
 public:
  QString OpenFileName(QWidget* /*parent*/, const QString& /*title*/,
                       const QString& /*filter*/) override {
    ++opens;
    return {};
  }
  QString SaveFileName(QWidget* /*parent*/, const QString& caption, const QString& suggested,
                       const QString& filter) override {
    captions << caption;
    suggestions << suggested;
    filters << filter;
    return answer;
  }
  QString answer;
  QStringList captions, suggestions, filters;
  int opens = 0;
};

// The pixels of an image that are not white.
int InkedPixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y) != QColor(Qt::white)) ++n;
    }
  }
  return n;
}

// Pixels of a strong red, as the critical element's ring and the most used arrows are drawn.
int RedPixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 170 && c.green() < 60 && c.blue() < 60) ++n;
    }
  }
  return n;
}

// name → {value, unit} from name<TAB>value<TAB>unit lines; every line must have three fields.
QMap<QString, QStringList> ParseSummary(const QString& text) {
  QMap<QString, QStringList> facts;
  const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (const QString& line : lines) {
    const QStringList fields = line.split(QLatin1Char('\t'));
    if (fields.size() != 3) {
      facts.insert(QStringLiteral("!malformed"), {line});
      continue;
    }
    facts.insert(fields[0], {fields[1], fields[2]});
  }
  return facts;
}

QString PdfText(const QString& path) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), path, QStringLiteral("-")});
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return QString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

int PdfPages(const QString& path) {
  QProcess process;
  process.start(QStringLiteral("pdfinfo"), {path});
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return -1;
  for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split('\n')) {
    if (line.startsWith(QStringLiteral("Pages:"))) return line.mid(6).trimmed().toInt();
  }
  return -1;
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

constexpr PatternCase kCLoadRight{PatternKind::CLoadRight, 10, 5, 4, 30};
constexpr PatternCase kCLoadLeft{PatternKind::CLoadLeft, 10, 5, 4, 30};

}  // namespace

class SolutionAndRecordTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { testing::PrepareTestEnvironment(); }
  void init() { testing::PrepareTestEnvironment(); }

  // The sketch is the default; the toggle is offered only with a result, and every change of an
  // input, the pattern or the model withdraws the result and brings the sketch back.
  void toggleShowsTheSolutionOnlyWhileTheResultHolds() {
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    QVERIFY(testing::ShowActive(window));
    auto* toggle = Control<QCheckBox>(window, "solutionCheck");
    auto* picture = Control<PictureView>(window, "solutionPicture");
    QVERIFY(toggle != nullptr && picture != nullptr);
    QVERIFY(!toggle->isEnabled());
    QVERIFY(!toggle->isChecked());
    QVERIFY(!picture->isVisible());
    QVERIFY(!window.HasSolution());
    // No Tab stop: the window's Tab order is that of before.
    QCOMPARE(toggle->focusPolicy(), Qt::NoFocus);

    Enter(window, kCLoadRight);
    QVERIFY(CalculateAndWait(window));
    QVERIFY(window.HasSolution());
    QVERIFY(toggle->isEnabled());
    QVERIFY(!toggle->isChecked());
    QVERIFY(!picture->isVisible());  // still the sketch until the user asks
    QCOMPARE(window.DisplayedDiagram(), static_cast<int>(PatternKind::CLoadRight));

    QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(8, toggle->height() / 2));
    QVERIFY(toggle->isChecked());
    QVERIFY(picture->isVisible());
    QVERIFY(window.ShowsSolutionPicture());
    QVERIFY(picture->ShowsSolution());
    // The toggle and the button stay above the picture, and the picture is drawn: the group,
    // its arrows and the critical element's red ring.
    const QImage shot = Control<QWidget>(window, "diagramPanel")->grab().toImage();
    QVERIFY(InkedPixels(shot) > 2000);
    QVERIFY(RedPixels(shot) > 20);
    const QWidget* panel = Control<QWidget>(window, "diagramPanel");
    QWidget* top = panel->childAt(toggle->geometry().center());
    QVERIFY(top == toggle || toggle->isAncestorOf(top));
    // The small picture is the compact drawing: C alone in its caption, no legend.
    const std::optional<Picture> drawn = picture->CurrentPicture();
    QVERIFY(drawn.has_value());
    bool legend = false;
    for (const ShapeGroup& group : drawn->groups) legend = legend || group.role == "legend";
    QVERIFY(!legend);

    // Off again by the user, on again by the keyboard's Alt+S.
    toggle->click();
    QVERIFY(!picture->isVisible());
    QTest::keyClick(&window, Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(toggle->isChecked());
    QVERIFY(picture->isVisible());

    // Each of these withdraws the result: the sketch, and the toggle off and disabled.
    const QList<std::function<void()>> changes = {
        [&] { Control<QLineEdit>(window, "eccentricityField")->setText(QStringLiteral("5")); },
        [&] { Control<QComboBox>(window, "modelList")->setCurrentIndex(1); },
        [&] { Control<QComboBox>(window, "patternList")->setCurrentIndex(0); },
    };
    for (const auto& change : changes) {
      Enter(window, kCLoadRight);
      Control<QComboBox>(window, "modelList")->setCurrentIndex(0);
      QVERIFY(CalculateAndWait(window));
      toggle->click();
      QVERIFY(picture->isVisible());
      change();
      QVERIFY(!window.HasSolution());
      QVERIFY(!toggle->isChecked());
      QVERIFY(!toggle->isEnabled());
      QVERIFY(!picture->isVisible());
      // A click on the disabled toggle changes nothing.
      QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(8, toggle->height() / 2));
      QVERIFY(!picture->isVisible());
    }
    // A new run after another input starts from the sketch.
    QVERIFY(CalculateAndWait(window));
    QVERIFY(!toggle->isChecked());
    QVERIFY(!picture->isVisible());
    // Turned on, the solution stays on for the next result of the same case.
    toggle->click();
    QVERIFY(picture->isVisible());
    QVERIFY(CalculateAndWait(window));
    QVERIFY(toggle->isChecked());
    QVERIFY(toggle->isEnabled());
    QVERIFY(picture->isVisible());
    QVERIFY(picture->ShowsSolution());
    QVERIFY(messages.shown.empty());
  }

  // The larger view opens on the button or on a double click, draws the box's picture at its
  // own size (with the legend when there is room), and follows the result.
  void largerViewOpensDrawsAndFollows() {
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    QVERIFY(testing::ShowActive(window));
    QVERIFY(window.LargerView() == nullptr);

    // Before a run it shows the sketch, larger.
    QTest::mouseDClick(Control<QLabel>(window, "patternDiagram"), Qt::LeftButton);
    PictureViewer* viewer = window.LargerView();
    QVERIFY(viewer != nullptr);
    QVERIFY(viewer->isVisible());
    QVERIFY(viewer->isWindow());
    QVERIFY(!viewer->isModal());
    QCOMPARE(viewer->View()->Sketch(), std::optional<PatternKind>(PatternKind::ParallelVertical));
    QVERIFY(!viewer->View()->ShowsSolution());
    viewer->close();
    QVERIFY(!viewer->isVisible());

    Enter(window, kCLoadRight);
    QVERIFY(CalculateAndWait(window));
    Control<QCheckBox>(window, "solutionCheck")->click();
    Control<QPushButton>(window, "viewButton")->click();
    QCOMPARE(window.LargerView(), viewer);
    QVERIFY(viewer->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    QVERIFY(viewer->View()->ShowsSolution());

    // Resizable; the drawing is made for each size: full with its legend when large, compact
    // when small, and always as wide as the window.
    viewer->resize(900, 700);
    QTRY_COMPARE(viewer->View()->size(), QSize(900, 700));
    std::optional<Picture> large = viewer->View()->CurrentPicture();
    QVERIFY(large.has_value());
    QCOMPARE(large->width, 900.0);
    QCOMPARE(large->height, 700.0);
    bool legend = false;
    for (const ShapeGroup& group : large->groups) legend = legend || group.role == "legend";
    QVERIFY(legend);
    const QImage image = viewer->View()->grab().toImage();
    QVERIFY(InkedPixels(image) > 8000);
    QVERIFY(RedPixels(image) > 50);
    viewer->resize(420, 320);
    QTRY_COMPARE(viewer->View()->size(), QSize(420, 320));
    const std::optional<Picture> small = viewer->View()->CurrentPicture();
    QVERIFY(small.has_value());
    legend = false;
    for (const ShapeGroup& group : small->groups) legend = legend || group.role == "legend";
    QVERIFY(!legend);
    // The same solution as the engine's: C in the caption.
    const CaseResult expected = Engine(kCLoadRight);
    bool caption = false;
    for (const ShapeGroup& group : large->groups) {
      for (const Shape& shape : group.shapes) {
        caption = caption || (group.role == "caption" &&
                              shape.text.find(FormatNumber(expected.C, 7, 7)) != std::string::npos);
      }
    }
    QVERIFY(caption);

    // A withdrawn result takes the solution out of the larger view too: it shows the sketch.
    Control<QLineEdit>(window, "angleField")->setText(QStringLiteral("0"));
    QVERIFY(!viewer->View()->ShowsSolution());
    QCOMPARE(viewer->View()->Sketch(), std::optional<PatternKind>(PatternKind::CLoadRight));
    // A new result with the toggle on comes back to it.
    QVERIFY(CalculateAndWait(window));
    Control<QCheckBox>(window, "solutionCheck")->click();
    QVERIFY(viewer->View()->ShowsSolution());
    // A double click on the box's picture raises it again.
    viewer->close();
    QTest::mouseDClick(Control<QWidget>(window, "solutionPicture"), Qt::LeftButton);
    QVERIFY(viewer->isVisible());
  }

  // The status line says where the center lies, as the pattern's sketch shows the group: for a
  // "Load at Left" shape, whose solver frame is mirrored, the center lies to the right.
  void statusSaysWhereTheCenterLies_data() {
    QTest::addColumn<int>("pattern");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("side");
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    QTest::newRow("load at right")
        << static_cast<int>(PatternKind::CLoadRight) << english
        << QStringLiteral("3.52 to the left of the centroid, 2.90 above");
    QTest::newRow("load at left") << static_cast<int>(PatternKind::CLoadLeft) << english
                                  << QStringLiteral("to the right of the centroid");
    QTest::newRow("comma") << static_cast<int>(PatternKind::CLoadRight) << german
                           << QStringLiteral("3,52 to the left of the centroid, 2,90 above");
  }

  void statusSaysWhereTheCenterLies() {
    QFETCH(int, pattern);
    QFETCH(QLocale, locale);
    QFETCH(QString, side);
    QLocale::setDefault(locale);
    const std::string sep = locale.decimalPoint().toStdString();
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    PatternCase c = kCLoadRight;
    c.kind = static_cast<PatternKind>(pattern);
    Enter(window, c);
    QVERIFY(CalculateAndWait(window));
    const CaseResult expected = Engine(c);
    QVERIFY(expected.solution.has_value());
    const Solution& sketched = *expected.solution;
    const QString status = Control<QLabel>(window, "statusLabel")->text();
    QCOMPARE(status, Q(kStatusFoundPrefix) +
                         Q(CenterText(expected.centroidFromCenter.X,
                                      expected.centroidFromCenter.Y, sep)) +
                         QLatin1Char('\n') +
                         Q(CenterPlaceText(sketched.center.X, sketched.center.Y, sep)));
    QVERIFY2(status.contains(side), qPrintable(status));
    // The center lies on the side of the centroid away from the load, as in the sketch.
    QVERIFY(sketched.center.X * sketched.loadPoint.X < 0);
    // The status label shows both lines inside the message board.
    const auto* label = Control<QLabel>(window, "statusLabel");
    const QRect needed = label->fontMetrics().boundingRect(
        QRect(0, 0, label->width(), 1000), Qt::AlignHCenter | Qt::TextWordWrap, status);
    QVERIFY(needed.height() <= label->height());
    QVERIFY(label->parentWidget()->rect().contains(label->geometry()));
    QVERIFY(messages.shown.empty());
  }

  // "Copy summary": name<TAB>value<TAB>unit lines with the engine's numbers, no padding, in the
  // display's decimal separator; the design check follows when the design panel has one.
  void copiedSummaryHoldsTheEnginesResult() {
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    QVERIFY(testing::ShowActive(window));
    auto* copy = window.findChild<QAction*>(QStringLiteral("copySummaryAction"));
    QVERIFY(copy != nullptr);
    QVERIFY(window.SummaryText().isEmpty());  // nothing to copy before a result
    QApplication::clipboard()->setText(QStringLiteral("before"));
    copy->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));

    Enter(window, kCLoadLeft);
    QVERIFY(CalculateAndWait(window));
    copy->trigger();
    const QString text = QApplication::clipboard()->text();
    const QMap<QString, QStringList> facts = ParseSummary(text);
    QVERIFY2(!facts.contains(QStringLiteral("!malformed")), qPrintable(text));
    const CaseResult expected = Engine(kCLoadLeft);
    QCOMPARE(facts.value("C"), (QStringList{Q(FormatNumber(expected.C, 7, 7)), QString()}));
    QCOMPARE(facts.value("Trials").value(0), QString::number(expected.trials));
    QCOMPARE(facts.value("Status").value(0), QStringLiteral("converged"));
    QCOMPARE(facts.value("Pattern").value(0), QStringLiteral("C Shape - Load at Left"));
    QCOMPARE(facts.value("L"), (QStringList{"10", "unit of L"}));
    QCOMPARE(facts.value("kL").value(0), QStringLiteral("5"));
    QCOMPARE(facts.value("aL").value(0), QStringLiteral("4"));
    QCOMPARE(facts.value("Load angle"), (QStringList{"30", "deg"}));
    QCOMPARE(facts.value("Model").value(0), QStringLiteral("reference"));
    // The center as the sketch shows the group, and as the log writes it.
    const Solution& sketched = *expected.solution;
    QCOMPARE(facts.value("I.C. x from the centroid").value(0), Q(FormatCenter(sketched.center.X)));
    QCOMPARE(facts.value("I.C. y from the centroid").value(0), Q(FormatCenter(sketched.center.Y)));
    QCOMPARE(facts.value("xRo").value(0), Q(FormatCenter(expected.centroidFromCenter.X)));
    QCOMPARE(facts.value("yRo").value(0), Q(FormatCenter(expected.centroidFromCenter.Y)));
    QVERIFY(facts.value("I.C. place").value(0).contains(QStringLiteral("to the right")));
    QVERIFY(facts.value("Program").value(0).startsWith(QStringLiteral("Orvanta ")));
    QVERIFY(!facts.contains(QStringLiteral("Electrode")));
    // Plain numbers: no blank around any value, and each reads back as the engine's number.
    for (auto it = facts.cbegin(); it != facts.cend(); ++it) {
      const QString value = it.value().value(0);
      QVERIFY2(!value.isEmpty() && value == value.trimmed(), qPrintable(it.key()));
    }
    bool ok = false;
    QVERIFY(std::fabs(facts.value("C").value(0).toDouble(&ok) - expected.C) <= 5e-8);
    QVERIFY(ok);

    // With the design panel's check, its facts follow, in its units.
    Control<QPushButton>(window, "designButton")->click();
    QVERIFY(window.Design() != nullptr);
    window.Design()->findChild<QLineEdit*>(QStringLiteral("loadField"))->setText("100");
    QVERIFY(window.Design()->CurrentResult().has_value());
    const QMap<QString, QStringList> withDesign = ParseSummary(window.SummaryText());
    QVERIFY(withDesign.contains(QStringLiteral("Electrode")));
    QVERIFY(withDesign.contains(QStringLiteral("Verdict")));
    QCOMPARE(withDesign.value("L").value(1), QStringLiteral("in"));
    const DesignResult design = *window.Design()->CurrentResult();
    QCOMPARE(withDesign.value("Rn").value(0), Q(FormatNumber(design.Rn, 2, 2)));

    // With a comma the numbers follow the window's other copies.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QVERIFY(CalculateAndWait(window));
    const QMap<QString, QStringList> comma = ParseSummary(window.SummaryText());
    QCOMPARE(comma.value("C").value(0), Q(FormatNumber(expected.C, 7, 7, ",")));
    QVERIFY(messages.shown.empty());
  }

  // "Save report...": a PDF of one or two pages whose text holds C, the inputs, the center and
  // the picture's texts; "Save log...": the log's own bytes.
  void reportAndLogAreSaved() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    RecordingMessageBoxService messages;
    FakeFileDialog dialogs;
    MainWindow window(messages);
    window.SetFileDialogService(dialogs);
    window.InitializeWindow();
    Enter(window, kCLoadRight);
    QVERIFY(CalculateAndWait(window));
    Control<QPushButton>(window, "designButton")->click();
    window.Design()->findChild<QLineEdit*>(QStringLiteral("loadField"))->setText("100");
    window.Design()->findChild<QLineEdit*>(QStringLiteral("thicknessField"))->setText("0.375");
    QVERIFY(window.Design()->CurrentResult().has_value());

    // A cancelled dialog writes nothing.
    dialogs.answer.clear();
    window.findChild<QAction*>(QStringLiteral("saveReportAction"))->trigger();
    QCOMPARE(dialogs.captions, QStringList{QStringLiteral("Save report")});
    QVERIFY(dialogs.suggestions.value(0).endsWith(QStringLiteral("c-load-right-report.pdf")));
    QCOMPARE(dialogs.filters.value(0), QStringLiteral("PDF files (*.pdf)"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);

    const QString report = folder.filePath(QStringLiteral("record.pdf"));
    dialogs.answer = report;
    window.findChild<QAction*>(QStringLiteral("saveReportAction"))->trigger();
    QVERIFY(messages.shown.empty());
    const QByteArray pdf = ReadAll(report);
    QVERIFY(pdf.startsWith("%PDF-"));
    const int pages = PdfPages(report);
    QVERIFY2(pages == 1 || pages == 2, qPrintable(QString::number(pages)));
    const QString text = PdfText(report);
    QVERIFY2(!text.isEmpty(), "pdftotext (poppler-utils) read no text");
    const CaseResult expected = Engine(kCLoadRight);
    for (const QString& wanted :
         {Q(FormatNumber(expected.C, 7, 7)), QStringLiteral("C Shape - Load at Right"),
          QStringLiteral("Orvanta 1.0"), QStringLiteral("calculation record"),
          QStringLiteral("3.52 to the left of the centroid, 2.90 above"),
          Q(FormatCenter(expected.centroidFromCenter.X)), QString::number(expected.trials),
          QStringLiteral("reference"), QStringLiteral("Design strength"), QStringLiteral("E70"),
          QStringLiteral("Rn = "), QStringLiteral("Instantaneous center"),
          QStringLiteral("Critical element"),
          QStringLiteral("Coefficients C of eccentrically loaded weld groups"),
          QStringLiteral("Minimum fillet size"), QStringLiteral("deformation / ultimate")}) {
      QVERIFY2(text.contains(wanted), qPrintable(wanted + QStringLiteral(" not in:\n") + text));
    }
    // The inputs, each on its own row with its unit.
    for (const char* row : {"L +10 +in", "kL +5 +in", "aL +4 +in", "Load angle +30 +deg"}) {
      QVERIFY2(
          text.contains(QRegularExpression(QStringLiteral("(^|\\n) *") + QString::fromLatin1(row))),
          row);
    }
    // No temporary file is left beside it.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("record.pdf")});

    const QString log = folder.filePath(QStringLiteral("run.txt"));
    dialogs.answer = log;
    window.findChild<QAction*>(QStringLiteral("saveLogAction"))->trigger();
    QCOMPARE(dialogs.captions.last(), QStringLiteral("Save log"));
    QVERIFY(!window.IterationLogText().isEmpty());
    QCOMPARE(ReadAll(log), window.RunLogText().toUtf8());
    QVERIFY(messages.shown.empty());
  }

  // Save log writes the whole of every run, not what the log box kept since its last clearing:
  // with a clock that moves on 3 s per read the box clears itself many times during the run, yet
  // the saved log holds each trial the engine made, numbered in order with its coordinates, under
  // a header naming the case, the model and the method, and ends with the outcome. A second run
  // follows the first, apart.
  void savedLogHoldsEveryTrialOfEveryRun() {
    const PatternCase solved{PatternKind::CLoadLeft, 10, 18, 1, 75};
    struct Recorder final : SearchObserver {
      void OnTrial(const TrialReport& report) override {
        trials.push_back(report.centroidFromCenter);
      }
      std::vector<WeldPoint> trials;
    } engine;
    SearchOptions options;
    options.withElements = true;
    const CaseResult expected = SolveCase(solved, engine, options);
    QCOMPARE(expected.status, SearchStatus::Converged);
    QVERIFY(engine.trials.size() > 20);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    RecordingMessageBoxService messages;
    FakeFileDialog dialogs;
    testing::SteppingClock clock(3);
    MainWindow window(messages, &clock);
    window.SetFileDialogService(dialogs);
    window.InitializeWindow();
    Enter(window, solved);
    QVERIFY(CalculateAndWait(window));
    QVERIFY(CalculateAndWait(window));
    // The box kept only the trials since its last clearing.
    QVERIFY(window.IterationLogText().contains(QStringLiteral("**Previous Iteration DELETED...[")));
    QVERIFY(window.IterationLogText().count(QStringLiteral("Iterating Instantaneous Center:")) <
            static_cast<qsizetype>(engine.trials.size()));

    dialogs.answer = folder.filePath(QStringLiteral("whole.txt"));
    window.findChild<QAction*>(QStringLiteral("saveLogAction"))->trigger();
    QVERIFY(messages.shown.empty());
    const QString saved = QString::fromUtf8(ReadAll(dialogs.answer));
    QCOMPARE(saved, window.RunLogText());

    const QStringList runs = saved.split(QStringLiteral("\r\n====="));
    QCOMPARE(runs.size(), 2);
    for (int r = 0; r < 2; ++r) {
      const QString& run = runs[r];
      for (const QString& wanted :
           {QStringLiteral("Run %1 \u00b7 Orvanta 1.0 \u00b7 ").arg(r + 1),
            QStringLiteral("\r\nPattern: C Shape - Load at Left"),
            QStringLiteral("\r\nL: 10 unit of L\r\nkL: 18 unit of L\r\naL: 1 unit of L\r\n"),
            QStringLiteral("\r\nLoad angle: 75 deg\r\n"),
            QStringLiteral("\r\nModel: reference\r\n"),
            QStringLiteral("\r\nMethod: reference search"),
            QStringLiteral("\r\nOutcome: C = ") + Q(FormatNumber(expected.C, 7, 7, ".")) +
                QStringLiteral("; converged; ") + QString::number(expected.trials) +
                QStringLiteral(" trials; instantaneous center ")}) {
        QVERIFY2(run.contains(wanted),
                 qPrintable(wanted + QStringLiteral(" not in run ") + QString::number(r + 1)));
      }
      // Every trial, in order, and no other.
      QCOMPARE(run.count(QStringLiteral("\r\nTrial ")),
               static_cast<qsizetype>(engine.trials.size()));
      qsizetype at = 0;
      for (std::size_t t = 0; t < engine.trials.size(); ++t) {
        const QString line = QStringLiteral("\r\n") +
                             Q(RunLogTrial(static_cast<long long>(t) + 1, engine.trials[t])) +
                             QStringLiteral("\r\n");
        const qsizetype found = run.indexOf(line, at);
        QVERIFY2(found >= at, qPrintable(line));
        at = found + 1;
      }
    }
  }

  // The PDF record carries what the panels showed and a checker asks for: the title block on
  // every page with "page n of m", L_min and its table estimate, the model in words and the
  // center's sign convention; the copied summary carries L_min too. The title block is kept in the
  // settings for the next report.
  void reportCarriesTitleBlockAndMinimumLength() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    RecordingMessageBoxService messages;
    FakeFileDialog dialogs;
    MainWindow window(messages);
    window.SetFileDialogService(dialogs);
    window.InitializeWindow();
    QtSettingsStore settings(folder.filePath(QStringLiteral("settings.ini")));
    window.Record().SetSettings(&settings);
    const ReportTitleBlock typed{QStringLiteral("North Pier Footbridge"),
                                 QStringLiteral("J-2417"),
                                 QStringLiteral("BR-3 bracket"),
                                 QStringLiteral("A. Engineer"),
                                 QStringLiteral("C. Checker"),
                                 QString()};
    window.Record().SetTitleBlock(typed);

    Enter(window, kCLoadRight);
    window.ShowDesignPanel(true);
    DesignPanel* panel = window.Design();
    QVERIFY(panel != nullptr);
    panel->findChild<QLineEdit*>(QStringLiteral("sizeField"))->setText(QStringLiteral("5"));
    panel->findChild<QLineEdit*>(QStringLiteral("loadField"))->setText(QStringLiteral("40"));
    QVERIFY(CalculateAndWait(window));
    QVERIFY(panel->HasCoefficient() && panel->CurrentResult().has_value());
    // Before the search: the estimate, and L_min said not to be searched yet.
    QVERIFY(window.SummaryText().contains(QStringLiteral("\nL_min\tnot searched")));
    QSignalSpy lengthEnded(panel, &DesignPanel::minimumLengthFinished);
    panel->StartMinimumLength();
    QVERIFY(lengthEnded.wait(120000));
    const std::optional<LengthSearchResult> length = panel->MinimumLength();
    QVERIFY(length.has_value() && length->status == LengthSearchStatus::Found);
    const QString lMin = Q(FormatNumber(length->L_min, 1, 4, "."));
    const QString estimate =
        Q(FormatNumber(panel->CurrentResult()->L_min_table_estimate, 1, 4, "."));
    QVERIFY(window.SummaryText().contains(QStringLiteral("\nL_min\t") + lMin +
                                          QStringLiteral("\tin\n")));
    QVERIFY(window.SummaryText().contains(QStringLiteral("\nL_min table estimate\t") + estimate +
                                          QStringLiteral("\tin\n")));

    dialogs.answer = folder.filePath(QStringLiteral("record.pdf"));
    window.findChild<QAction*>(QStringLiteral("saveReportAction"))->trigger();
    QVERIFY(messages.shown.empty());
    const int pages = PdfPages(dialogs.answer);
    QVERIFY(pages >= 2);
    const QString text = PdfText(dialogs.answer);
    const QStringList pageTexts = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QCOMPARE(pageTexts.size(), pages);
    for (int page = 0; page < pages; ++page) {
      for (const QString& wanted :
           {QStringLiteral("Project"), typed.project, QStringLiteral("Job number"), typed.jobNumber,
            QStringLiteral("Connection mark"), typed.connectionMark, QStringLiteral("Engineer"),
            typed.engineer, QStringLiteral("Checker"), typed.checker,
            QStringLiteral("page %1 of %2").arg(page + 1).arg(pages)}) {
        QVERIFY2(pageTexts[page].contains(wanted),
                 qPrintable(wanted + QStringLiteral(" not on page ") + QString::number(page + 1)));
      }
      // In the title block and in the footer.
      QCOMPARE(pageTexts[page].count(QStringLiteral("page %1 of %2").arg(page + 1).arg(pages)), 2);
    }
    const QString flat = text.simplified();
    for (const QString& wanted :
         {QStringLiteral("L_min table estimate = "), QStringLiteral("L_min = ") + lMin,
          QStringLiteral("x positive to the right and y positive up"),
          QStringLiteral("not the center's place"), QStringLiteral("Model in words"),
          QStringLiteral("E70")}) {
      QVERIFY2(flat.contains(wanted), qPrintable(wanted + QStringLiteral(" not in:\n") + text));
    }

    // The next report's title block, from the settings.
    MainWindow next(messages);
    QtSettingsStore reread(folder.filePath(QStringLiteral("settings.ini")));
    next.Record().SetSettings(&reread);
    QCOMPARE(next.Record().TitleBlock().project, typed.project);
    QCOMPARE(next.Record().TitleBlock().jobNumber, typed.jobNumber);
    QCOMPARE(next.Record().TitleBlock().connectionMark, typed.connectionMark);
    QCOMPARE(next.Record().TitleBlock().engineer, typed.engineer);
    QCOMPARE(next.Record().TitleBlock().checker, typed.checker);
  }

  // A custom group's record lists every line and arc with its coordinates in the group's unit,
  // the load's point and angle, in the PDF as in the summary.
  void reportListsEveryWeldOfACustomGroup() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    RecordingMessageBoxService messages;
    FakeFileDialog dialogs;
    MainWindow window(messages);
    window.SetFileDialogService(dialogs);
    window.InitializeWindow();
    Control<QComboBox>(window, "patternList")->setCurrentIndex(MainWindow::kCustomGroupIndex);
    CustomGroup bracket;
    bracket.units = GroupUnits::Millimetre;
    bracket.lines = {{{0, 0}, {0, 300}}, {{0, 300}, {150, 300}}, {{0, 0}, {100, 0}}};
    bracket.arcs = {{{75, 150}, 50, -90, 90}};
    bracket.loadPoint = {250, 150};
    bracket.loadAngle = 15;
    bracket.loadDirection = DirectionFromAngle(15);
    const QString path = folder.filePath(QStringLiteral("bracket.json"));
    QCOMPARE(Q(SaveWeldGroupFile(path.toStdString(), bracket)), QString());
    QVERIFY(window.CustomGroupEditor()->OpenFile(path));
    QVERIFY(CalculateAndWait(window));
    QVERIFY(messages.shown.empty());

    const QString summary = window.SummaryText();
    for (const char* row :
         {"\nLine 1\t(0; 0) to (0; 300)\tmm\n", "\nLine 2\t(0; 300) to (150; 300)\tmm\n",
          "\nLine 3\t(0; 0) to (100; 0)\tmm\n",
          "\nArc 1\tcenter (75; 150), radius 50, from -90 to 90 deg counter-clockwise\tmm\n",
          "\nLoad point x\t250\tmm\n", "\nLoad point y\t150\tmm\n", "\nLoad angle\t15\tdeg\n"}) {
      QVERIFY2(summary.contains(QString::fromUtf8(row)), row);
    }
    dialogs.answer = folder.filePath(QStringLiteral("group.pdf"));
    window.findChild<QAction*>(QStringLiteral("saveReportAction"))->trigger();
    const QString flat = PdfText(dialogs.answer).simplified();
    for (const char* wanted :
         {"Line 1 (0; 0) to (0; 300) mm", "Line 2 (0; 300) to (150; 300) mm",
          "Line 3 (0; 0) to (100; 0) mm", "Arc 1 center (75; 150), radius 50, from -90 to 90",
          "Load point x 250 mm", "Load angle 15 deg"}) {
      QVERIFY2(flat.contains(QString::fromUtf8(wanted)),
               qPrintable(QString::fromUtf8(wanted) + QStringLiteral(" not in:\n") + flat));
    }
    // The saved log's header describes the group the same way.
    QVERIFY(
        window.RunLogText().contains(QStringLiteral("\r\nLine 2: (0; 300) to (150; 300) mm\r\n")));
  }

  // A save that cannot be written leaves the file that was there as it was and names the file
  // and the reason; tests run as root, whom a read-only folder does not stop, so the failures
  // are a folder that is a file and a name too long for the temporary file beside it.
  void failedSaveKeepsTheOldFileAndSaysWhy() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    RecordingMessageBoxService messages;
    FakeFileDialog dialogs;
    MainWindow window(messages);
    window.SetFileDialogService(dialogs);
    window.InitializeWindow();
    Enter(window, kCLoadRight);
    QVERIFY(CalculateAndWait(window));

    // The target's folder is a regular file.
    const QString notAFolder = folder.filePath(QStringLiteral("plain-file"));
    {
      QFile file(notAFolder);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("kept");
    }
    dialogs.answer = notAFolder + QStringLiteral("/report.pdf");
    window.findChild<QAction*>(QStringLiteral("saveReportAction"))->trigger();
    QCOMPARE(messages.shown.size(), std::size_t{1});
    QVERIFY2(messages.shown[0].text.startsWith(QStringLiteral("Cannot write ") +
                                               QDir::toNativeSeparators(dialogs.answer)),
             qPrintable(messages.shown[0].text));
    QVERIFY(messages.shown[0].text.contains(QStringLiteral("cannot be written to")));
    QCOMPARE(messages.shown[0].icon, MessageIcon::Exclamation);
    QCOMPARE(ReadAll(notAFolder), QByteArray("kept"));

    // An existing report that nobody may write (read-only): refused, the old report stays whole.
    const QString existing = folder.filePath(QStringLiteral("kept.pdf"));
    {
      QFile file(existing);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("%PDF- the old report");
    }
    QVERIFY(QFile::setPermissions(existing, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                QFileDevice::ReadOther));
    dialogs.answer = existing;
    window.findChild<QAction*>(QStringLiteral("saveReportAction"))->trigger();
    QCOMPARE(messages.shown.size(), std::size_t{2});
    QVERIFY(messages.shown[1].text.contains(QDir::toNativeSeparators(existing)));
    QVERIFY(messages.shown[1].text.contains(QStringLiteral("read-only")));
    QCOMPARE(ReadAll(existing), QByteArray("%PDF- the old report"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    // The log goes the same way.
    window.findChild<QAction*>(QStringLiteral("saveLogAction"))->trigger();
    QCOMPARE(messages.shown.size(), std::size_t{3});
    QCOMPARE(ReadAll(existing), QByteArray("%PDF- the old report"));
    // The result is still there.
    QVERIFY(window.HasSolution());
  }

  // A load through the centroid has a result and a picture, but no center: the summary says so
  // and names no center, and the status is that of before.
  void concentricLoadHasNoCenter() {
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    Enter(window, {PatternKind::RectangleVertical, 10, 5, 0, 0});
    QVERIFY(CalculateAndWait(window));
    QCOMPARE(Control<QLabel>(window, "statusLabel")->text(), Q(kStatusConcentric));
    QVERIFY(window.HasSolution());
    window.ShowSolutionPicture(true);
    QVERIFY(window.ShowsSolutionPicture());
    const std::optional<Picture> picture =
        Control<PictureView>(window, "solutionPicture")->CurrentPicture();
    QVERIFY(picture.has_value());
    for (const ShapeGroup& group : picture->groups) {
      QVERIFY(group.role != "force" && group.role.rfind("ic", 0) != 0);
    }
    const QMap<QString, QStringList> facts = ParseSummary(window.SummaryText());
    QCOMPARE(facts.value("Status").value(0),
             QStringLiteral("the load passes through the centroid"));
    QVERIFY(!facts.contains(QStringLiteral("I.C. place")));
    QVERIFY(!facts.contains(QStringLiteral("xRo")));
    const CaseResult expected = Engine({PatternKind::RectangleVertical, 10, 5, 0, 0});
    QCOMPARE(facts.value("C").value(0), Q(FormatNumber(expected.C, 7, 7)));
    QVERIFY(!window.ReportBytes().isEmpty());
  }

  // The new controls stand in space that was free: the toggle and the view button in the
  // picture box's corner, where no pattern's sketch draws anything, the record button in the
  // message board's header right of its caption; none takes a Tab stop.
  void newControlsStandInFreeSpace() {
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    QVERIFY(testing::ShowActive(window));
    const auto* diagram = Control<QLabel>(window, "patternDiagram");
    for (const char* name : {"solutionCheck", "viewButton"}) {
      const QWidget* control = Control<QWidget>(window, name);
      QVERIFY2(control->parentWidget()->rect().contains(control->geometry()), name);
      QCOMPARE(control->focusPolicy(), Qt::NoFocus);
      // The sketch's pixels under the control, for every pattern: all white.
      const QRect inLabel = control->geometry().translated(-diagram->pos());
      for (PatternKind kind : AllPatterns()) {
        const QImage sketch = PatternDiagram(kind, 248).toImage();
        const QPoint offset((diagram->width() - sketch.width()) / 2, 0);
        const QRect under = inLabel.translated(-offset).intersected(sketch.rect());
        for (int y = under.top(); y <= under.bottom(); ++y) {
          for (int x = under.left(); x <= under.right(); ++x) {
            QVERIFY2(sketch.pixelColor(x, y) == QColor(Qt::white),
                     qPrintable(QStringLiteral("%1 covers ink of sketch %2 at %3, %4")
                                    .arg(name)
                                    .arg(static_cast<int>(kind))
                                    .arg(x)
                                    .arg(y)));
          }
        }
      }
    }
    QVERIFY(!Control<QWidget>(window, "solutionCheck")
                 ->geometry()
                 .intersects(Control<QWidget>(window, "viewButton")->geometry()));
    const auto* record = Control<QPushButton>(window, "recordButton");
    const auto* board = static_cast<const Panel*>(record->parentWidget());
    QCOMPARE(board->objectName(), QStringLiteral("messageBoard"));
    QVERIFY(board->headerRect().contains(record->geometry()));
    QVERIFY(record->geometry().left() > board->captionLabel()->geometry().right());
    QVERIFY(!record->geometry().intersects(Control<QWidget>(window, "statusLabel")->geometry()));
    QCOMPARE(record->focusPolicy(), Qt::NoFocus);
  }

  // The commands are locked while a search runs, and the record needs a result.
  void recordCommandsFollowTheRun() {
    RecordingMessageBoxService messages;
    FakeFileDialog dialogs;
    dialogs.answer = QStringLiteral("/nonexistent/never.pdf");
    MainWindow window(messages);
    window.SetFileDialogService(dialogs);
    window.InitializeWindow();
    auto* record = Control<QPushButton>(window, "recordButton");
    QVERIFY(record != nullptr && record->menu() != nullptr);
    QCOMPARE(record->focusPolicy(), Qt::NoFocus);
    // Without a result the report and the summary are not offered, and asking writes nothing.
    emit record->menu()->aboutToShow();
    QVERIFY(!window.findChild<QAction*>(QStringLiteral("saveReportAction"))->isEnabled());
    QVERIFY(!window.findChild<QAction*>(QStringLiteral("copySummaryAction"))->isEnabled());
    QVERIFY(!window.findChild<QAction*>(QStringLiteral("saveLogAction"))->isEnabled());
    window.SaveReport();
    window.SaveLog();
    QVERIFY(dialogs.captions.isEmpty());
    QVERIFY(window.ReportBytes().isEmpty());

    Enter(window, kCLoadRight);
    QSignalSpy finished(&window, &MainWindow::runFinished);
    window.RunCalculation();
    const bool lockedWhileRunning = !record->isEnabled() || finished.count() > 0;
    QVERIFY(finished.count() > 0 || finished.wait(60000));
    QVERIFY(lockedWhileRunning);
    QVERIFY(record->isEnabled());
    emit record->menu()->aboutToShow();
    QVERIFY(window.findChild<QAction*>(QStringLiteral("saveReportAction"))->isEnabled());
    QVERIFY(window.findChild<QAction*>(QStringLiteral("copySummaryAction"))->isEnabled());
    QVERIFY(window.findChild<QAction*>(QStringLiteral("saveLogAction"))->isEnabled());
  }
};

}  // namespace orvanta::app

QTEST_MAIN(orvanta::app::SolutionAndRecordTest)
#include "solution_and_record_test.moc"
