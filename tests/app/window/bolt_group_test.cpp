// The window's bolt group: its editor, its calculation against the engine, its refusals, its
// file and its picture.

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <string>

#include "app/bolt_editor/bolt_editor.h"
#include "app/controls/panels.h"
#include "app/platform/file_dialog.h"
#include "app/solution/solution_view.h"
#include "app/window/search_run.h"
#include "format/number_format.h"
#include "solver/solve_case.h"
#include "weld_file/bolt_group_file.h"
#include "window_test_support.h"

namespace orvanta::app {
namespace {

using testing::CalculateAndWait;
using testing::Control;
using testing::RecordingMessageBoxService;

class FakeFileDialogs final : public FileDialogService {
 public:
  QString OpenFileName(QWidget* /*parent*/, const QString& /*title*/,
                       const QString& /*filter*/) override {
    ++opens;
    return openPath;
  }
  QString SaveFileName(QWidget* /*parent*/, const QString& /*title*/, const QString& /*suggested*/,
                       const QString& /*filter*/) override {
    ++saves;
    return savePath;
  }
  QString openPath;
  QString savePath;
  int opens = 0;
  int saves = 0;
};

// C as the engine finds it, with the window's search options (the reference method).
CaseResult EngineResult(const BoltCase& bolts) {
  SearchObserver quiet;
  SearchOptions options;
  options.withElements = true;
  return SolveCase(Case(bolts), quiet, options);
}

QString Shown(double C) {
  return QString::fromStdString(FormatCoefficient(C, "."));
}

void EnterPattern(BoltEditor& editor, const BoltPattern& p) {
  editor.SetMode(BoltEditor::Mode::Pattern);
  editor.Field(QStringLiteral("columns"))->setText(QString::number(p.columns));
  editor.Field(QStringLiteral("rows"))->setText(QString::number(p.rows));
  editor.Field(QStringLiteral("gage"))->setText(QString::number(p.gage));
  editor.Field(QStringLiteral("pitch"))->setText(QString::number(p.pitch));
  editor.Field(QStringLiteral("ex"))->setText(QString::number(p.ex));
  editor.Field(QStringLiteral("angle"))->setText(QString::number(p.angle));
}

BoltEditor* SelectBoltGroup(MainWindow& window) {
  Control<QComboBox>(window, "patternList")->setCurrentIndex(MainWindow::kBoltGroupIndex);
  return window.BoltGroupEditor();
}

// The roles of the picture's groups.
std::vector<std::string> Roles(const Picture& picture) {
  std::vector<std::string> roles;
  for (const ShapeGroup& group : picture.groups) roles.push_back(group.role);
  return roles;
}

bool Has(const std::vector<std::string>& roles, const std::string& role) {
  return std::any_of(roles.begin(), roles.end(),
                     [&](const std::string& r) { return r.find(role) != std::string::npos; });
}

class BoltGroupTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { testing::PrepareTestEnvironment(); }

  // The entry after the custom weld group opens the bolt editor; the weld's fields and model do
  // not apply; another pattern gives them back and hides the editor.
  void theEntryOpensTheEditorAndSetsTheWeldFieldsAside() {
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    auto* list = Control<QComboBox>(window, "patternList");
    QCOMPARE(list->itemText(MainWindow::kBoltGroupIndex).trimmed(), QStringLiteral("Bolt Group"));
    BoltEditor* editor = SelectBoltGroup(window);
    QVERIFY(editor != nullptr);
    QVERIFY(editor->isVisible());
    QVERIFY(window.BoltGroupSelected());
    QVERIFY(!Control<QLineEdit>(window, "lengthField")->isEnabled());
    QVERIFY(!Control<QComboBox>(window, "modelList")->isEnabled());
    QVERIFY(window.Session().Inputs() && IsBoltCase(*window.Session().Inputs()));
    // The headings name the bolt group, and the weld's dimensions as not its own.
    const auto heading = [&window](const char* panel) {
      const QLabel* caption = Control<Panel>(window, panel)->captionLabel();
      // Shown whole: the label holds its text.
      const int width = caption->fontMetrics().horizontalAdvance(caption->text());
      return caption->width() >= width ? caption->text() : QStringLiteral("cut: ") + caption->text();
    };
    QCOMPARE(heading("patternBar"), QStringLiteral("Bolt  Group"));
    QVERIFY(heading("geometryPanel").contains(QStringLiteral("not used for bolts")));
    list->setCurrentIndex(0);
    QVERIFY(!editor->isVisible());
    QVERIFY(Control<QLineEdit>(window, "lengthField")->isEnabled());
    QVERIFY(Control<QComboBox>(window, "modelList")->isEnabled());
    QCOMPARE(heading("patternBar"), QStringLiteral("Weld  Pattern"));
    QCOMPARE(heading("geometryPanel"), QStringLiteral("Weld Geometry"));
  }

  // The window's C, center and picture are the engine's for standard patterns (eccentric, turned,
  // concentric); the weld's design and record are not given a bolt group's C.
  void aPatternsCIsTheEnginesC() {
    const BoltPattern patterns[] = {
        {2, 4, 3, 3, 8, 15},  // two columns, the load turned 15°
        {1, 6, 0, 3, 12, 0},  // one column, a vertical load
        {3, 3, 3, 3, 0, 0},   // through the centroid
    };
    for (const BoltPattern& p : patterns) {
      RecordingMessageBoxService messages;
      MainWindow window(messages);
      window.InitializeWindow();
      BoltEditor* editor = SelectBoltGroup(window);
      EnterPattern(*editor, p);
      QVERIFY2(editor->Problem().isEmpty(), qPrintable(editor->Problem()));
      QVERIFY(CalculateAndWait(window));
      const CaseResult expected = EngineResult(p);
      QVERIFY(expected.C > 0);
      QCOMPARE(Control<QLineEdit>(window, "resultField")->text(), Shown(expected.C));
      QVERIFY(messages.shown.empty());

      const std::optional<SessionResult>& found = window.Session().Result();
      QVERIFY(found.has_value());
      QCOMPARE(found->result.C, expected.C);
      QCOMPARE(found->result.ic.has_value(), expected.ic.has_value());
      QVERIFY(window.Session().Bolts() != nullptr);
      QCOMPARE(window.Session().Bolts()->bolts.size(),
               static_cast<std::size_t>(p.columns * p.rows));
      QVERIFY(!window.Session().Design().has_value());
      QVERIFY(!window.Session().Record("", std::nullopt, std::nullopt).has_value());
      // Its unit is said next to it.
      QVERIFY(Control<QLabel>(window, "equilibriumNote")->text().contains(
          QStringLiteral("one bolt's strength")));

      // The picture: every bolt, its force, the critical bolt, the load, from the drawing model.
      QVERIFY(window.HasSolution());
      window.ShowSolutionPicture(true);
      QVERIFY(window.ShowsSolutionPicture());
      const std::optional<Picture> picture =
          Control<PictureView>(window, "solutionPicture")->CurrentPicture();
      QVERIFY(picture.has_value());
      const std::vector<std::string> roles = Roles(*picture);
      QVERIFY(Has(roles, "bolt"));
      QVERIFY(Has(roles, "force"));
      QVERIFY(Has(roles, "load"));
      // The critical bolt is ringed where one bolt is; a load through the centroid brings every
      // bolt to its limit alike.
      QCOMPARE(Has(roles, "critical"), expected.bolts->critical >= 0);
      QCOMPARE(expected.bolts->critical >= 0, p.ex != 0);
    }
  }

  // A group read from a file is solved as the engine solves the file's group.
  void aFilesCIsTheEnginesC() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    BoltGroup group;
    group.units = GroupUnits::Millimetre;
    group.bolts = {{0, 0}, {0, 80}, {0, 160}, {70, 0}, {70, 160}, {140, 80}};
    group.loadPoint = {350, 40};
    group.loadDirection = {0.3, -1};
    const QString path = dir.filePath(QStringLiteral("bracket.json"));
    QVERIFY(SaveBoltGroupFile(path.toStdString(), group).empty());

    RecordingMessageBoxService messages;
    FakeFileDialogs dialogs;
    dialogs.openPath = path;
    MainWindow window(messages);
    window.SetFileDialogService(dialogs);
    window.InitializeWindow();
    BoltEditor* editor = SelectBoltGroup(window);
    QVERIFY(editor->Open());
    QCOMPARE(editor->CurrentMode(), BoltEditor::Mode::Table);
    QCOMPARE(editor->BoltTable()->rowCount(), 6);
    QVERIFY(!editor->HasUnsavedChanges());
    QVERIFY(CalculateAndWait(window));

    BoltGroup read;
    QVERIFY(LoadBoltGroupFile(path.toStdString(), read).empty());
    const CaseResult expected = EngineResult(read);
    QVERIFY(expected.C > 0);
    QCOMPARE(Control<QLineEdit>(window, "resultField")->text(), Shown(expected.C));
    QCOMPARE(window.Session().Result()->result.C, expected.C);
  }

  // Every value that cannot be solved is named with its allowed range, before any search.
  void badValuesAreNamedWithTheirRange() {
    struct Row {
      const char* field;
      const char* text;
      const char* named;
    };
    const Row rows[] = {
        {"columns", "0", "Columns 0 is out of range: it must be a whole number from 1 to 20."},
        {"rows", "2.5", "Bolts per column 2.5 is out of range: it must be a whole number from 1 to 50."},
        {"gage", "-1", "Gage -1 in is out of range: it must be more than 0 and at most 1000 in."},
        {"pitch", "0", "Pitch 0 in is out of range: it must be more than 0 and at most 1000 in."},
        {"angle", "95", "Load angle 95 is out of range: it must lie from -90 to 90 degrees"},
        {"ex", "abc", "e_x: \"abc\" is not a number."},
    };
    for (const Row& row : rows) {
      RecordingMessageBoxService messages;
      MainWindow window(messages);
      window.InitializeWindow();
      BoltEditor* editor = SelectBoltGroup(window);
      EnterPattern(*editor, {2, 3, 3, 3, 6, 0});
      editor->Field(QString::fromLatin1(row.field))->setText(QString::fromLatin1(row.text));
      QVERIFY2(editor->Problem().startsWith(QString::fromUtf8(row.named)),
               qPrintable(editor->Problem()));
      QVERIFY(CalculateAndWait(window));
      QCOMPARE(messages.shown.size(), std::size_t{1});
      QVERIFY(messages.shown[0].text.startsWith(QString::fromUtf8(row.named)));
      QVERIFY(!window.Session().Result().has_value());
      QCOMPARE(Control<QLineEdit>(window, "resultField")->text(), QString());
    }
    // A table's bolts are named by their row, counted from 1.
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    BoltEditor* editor = SelectBoltGroup(window);
    BoltGroup twice;
    twice.bolts = {{0, 0}, {0, 3}, {0, 3}};
    twice.loadPoint = {5, 0};
    twice.loadAngle = 0.0;
    twice.loadDirection = {0, -1};
    editor->SetGroup(twice);
    QVERIFY2(editor->Problem().contains(QStringLiteral("Bolt row 3")), qPrintable(editor->Problem()));
  }

  // Unsaved bolt positions are never dropped without asking: Cancel keeps the bolt group chosen
  // and its table; Discard puts back the group last opened.
  void unsavedPositionsAreAskedAbout() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    BoltGroup group;
    group.bolts = {{0, 0}, {0, 3}, {3, 0}, {3, 3}};
    group.loadPoint = {9, 1.5};
    group.loadAngle = 0.0;
    group.loadDirection = {0, -1};
    const QString path = dir.filePath(QStringLiteral("four.json"));
    QVERIFY(SaveBoltGroupFile(path.toStdString(), group).empty());

    RecordingMessageBoxService messages;
    FakeFileDialogs dialogs;
    dialogs.openPath = path;
    MainWindow window(messages);
    window.SetFileDialogService(dialogs);
    window.InitializeWindow();
    BoltEditor* editor = SelectBoltGroup(window);
    QVERIFY(editor->OpenFile(path));
    editor->BoltTable()->item(3, 1)->setText(QStringLiteral("4.5"));
    QVERIFY(editor->HasUnsavedChanges());
    QVERIFY(editor->FileStatus().contains(QStringLiteral("not saved")));

    auto* list = Control<QComboBox>(window, "patternList");
    messages.answer = SaveChoice::Cancel;
    list->setCurrentIndex(0);
    QCOMPARE(messages.asked.size(), std::size_t{1});
    QVERIFY(messages.asked[0].text.contains(QStringLiteral("four.json")));
    QCOMPARE(list->currentIndex(), MainWindow::kBoltGroupIndex);
    QCOMPARE(editor->BoltTable()->item(3, 1)->text(), QStringLiteral("4.5"));

    messages.answer = SaveChoice::Discard;
    list->setCurrentIndex(0);
    QCOMPARE(messages.asked.size(), std::size_t{2});
    QCOMPARE(list->currentIndex(), 0);
    QCOMPARE(editor->Group().bolts[3].Y, 3.0);
    QVERIFY(!editor->HasUnsavedChanges());

    // Save writes the file through the dialog; the editor is then saved.
    list->setCurrentIndex(MainWindow::kBoltGroupIndex);
    editor->BoltTable()->item(0, 0)->setText(QStringLiteral("-1"));
    dialogs.savePath = dir.filePath(QStringLiteral("moved.json"));
    QVERIFY(editor->Save());
    QVERIFY(!editor->HasUnsavedChanges());
    BoltGroup read;
    QVERIFY(LoadBoltGroupFile(dialogs.savePath.toStdString(), read).empty());
    QCOMPARE(read.bolts[0].X, -1.0);
  }

  // Stop reaches the bolt search through the flag it reads once per trial: a run asked to stop
  // before its first trial ends after that trial, with no C.
  void stopEndsABoltRun() {
    testing::SteppingClock clock(0);
    BoltPattern p{4, 12, 3, 3, 10, 30};
    SearchRun run(RunInputs{BoltCase{p}, ElementModel::Reference()}, clock, ".", true);
    run.RequestStop();
    run.Run();
    const RunOutcome outcome = run.TakeOutcome();
    QCOMPARE(outcome.result.status, SearchStatus::Stopped);
    QCOMPARE(outcome.result.C, 0.0);
    QVERIFY(outcome.result.trials <= 1);
    QVERIFY(outcome.failure.empty());
  }
};

}  // namespace
}  // namespace orvanta::app

QTEST_MAIN(orvanta::app::BoltGroupTest)
#include "bolt_group_test.moc"
