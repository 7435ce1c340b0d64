#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "app/design/design_panel.h"
#include "app/group_editor/group_editor.h"
#include "app/platform/file_dialog.h"
#include "format/number_format.h"
#include "solver/solve_case.h"
#include "weld_file/weld_group_file.h"
#include "window_test_support.h"

namespace orvanta::app {
namespace {

using testing::CalculateAndWait;
using testing::Control;
using testing::RecordingMessageBoxService;

// Answers the file dialogs with the paths a test gives, and counts them.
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

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// Types into a cell of a table through its editor, as a user does, and commits it.
void TypeIntoCell(QTableWidget* table, int row, int column, const QString& keys) {
  table->setCurrentCell(row, column);
  table->editItem(table->item(row, column));
  auto* editor = qobject_cast<QLineEdit*>(table->indexWidget(table->model()->index(row, column)));
  QVERIFY(editor != nullptr);
  editor->selectAll();
  QTest::keyClicks(editor, keys);
  QTest::keyClick(editor, Qt::Key_Return);
  // The view commits the editor's data through a queued call.
  QTRY_VERIFY(table->indexWidget(table->model()->index(row, column)) == nullptr);
}

double EngineC(const CustomGroup& group) {
  SearchOptions options;
  options.model = ElementModel::Refined();
  SearchObserver quiet;
  return SolveCase(group, quiet, options).C;
}

class GroupEditorTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { testing::PrepareTestEnvironment(); }

  // The ninth entry opens the editor; the fields that do not apply are disabled and the refined
  // model is chosen; a pattern again hides the editor and enables the fields.
  void theNinthEntryOpensTheEditor() {
    RecordingMessageBoxService messages;
    FakeFileDialogs files;
    MainWindow window(messages);
    window.SetFileDialogService(files);
    window.InitializeWindow();
    QVERIFY(window.CustomGroupEditor() == nullptr);
    auto* list = Control<QComboBox>(window, "patternList");
    list->setCurrentIndex(MainWindow::kCustomGroupIndex);
    QVERIFY(window.CustomGroupSelected());
    QVERIFY(window.CustomGroupEditor() != nullptr);
    QVERIFY(window.CustomGroupEditor()->isVisible());
    QVERIFY(!Control<QLineEdit>(window, "lengthField")->isEnabled());
    QCOMPARE(window.SelectedModel().kind, ModelKind::Refined);
    QCOMPARE(window.DisplayedDiagram(), MainWindow::kCustomGroupIndex);
    list->setCurrentIndex(2);
    QVERIFY(!window.CustomGroupEditor()->isVisible());
    // The patterns keep the model they had.
    QCOMPARE(window.SelectedModel().kind, ModelKind::Reference);
    QVERIFY(Control<QLineEdit>(window, "lengthField")->isEnabled());
    QCOMPARE(window.DisplayedDiagram(), 2);
  }

  // A cell takes a number as a dimension field does: letters are refused, a minus sign only
  // first; the number is shown as a dimension field shows it, and the group follows.
  void editingACellChangesTheGroup() {
    RecordingMessageBoxService messages;
    FakeFileDialogs files;
    GroupEditor editor(messages, files);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QTableWidget* lines = editor.LineTable();
    QCOMPARE(lines->rowCount(), 3);
    TypeIntoCell(lines, 1, 2, QStringLiteral("x7.2-5a"));
    QCOMPARE(lines->item(1, 2)->text(), QStringLiteral("7.250"));
    TypeIntoCell(lines, 1, 3, QStringLiteral("-1-3.5"));
    QCOMPARE(lines->item(1, 3)->text(), QStringLiteral("-13.500"));
    const CustomGroup group = editor.Group();
    QCOMPARE(group.lines[1].End.X, 7.25);
    QCOMPARE(group.lines[1].End.Y, -13.5);
    QVERIFY(editor.Problem().isEmpty());
    // A line of no length is named as the file reader names it.
    TypeIntoCell(lines, 0, 2, QStringLiteral("0"));
    TypeIntoCell(lines, 0, 3, QStringLiteral("0"));
    QCOMPARE(editor.Problem(),
             QStringLiteral("lines[0]: the line has no length (its start and end are the same "
                            "point [0, 0])."));
    QCOMPARE(editor.findChild<QLabel*>(QStringLiteral("groupProblem"))->text(), editor.Problem());
    // Add and remove.
    QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("addArc")), Qt::LeftButton);
    QCOMPARE(editor.Group().arcs.size(), std::size_t{1});
    QCOMPARE(editor.Group().arcs[0].EndAngle, 360.0);
    lines->selectRow(0);
    QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("removeLine")), Qt::LeftButton);
    QCOMPARE(editor.Group().lines.size(), std::size_t{2});
    QVERIFY(editor.Problem().isEmpty());
  }

  // Open reads a file without writing it; Save writes one that opens as the same group; a file
  // that cannot be read gets its message and leaves the editor as it was.
  void openAndSave() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    RecordingMessageBoxService messages;
    FakeFileDialogs files;
    GroupEditor editor(messages, files);
    CustomGroup pipe;
    pipe.units = GroupUnits::Millimetre;
    pipe.arcs = {{{0, 0}, 84.15, 0, 360}};
    pipe.loadPoint = {250, 0};
    pipe.loadAngle = 10;
    pipe.loadDirection = DirectionFromAngle(10);
    const QString path = folder.filePath(QStringLiteral("pipe.json"));
    QCOMPARE(Q(SaveWeldGroupFile(path.toStdString(), pipe)), QString());
    const QDateTime written = QFileInfo(path).lastModified();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();

    files.openPath = path;
    QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("openGroup")), Qt::LeftButton);
    QCOMPARE(files.opens, 1);
    QVERIFY(messages.shown.empty());
    QCOMPARE(Q(WriteWeldGroup(editor.Group())), QString::fromUtf8(bytes));
    QCOMPARE(QFileInfo(path).lastModified(), written);

    const QString copy = folder.filePath(QStringLiteral("copy.json"));
    files.savePath = copy;
    QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("saveGroup")), Qt::LeftButton);
    CustomGroup read;
    QCOMPARE(Q(LoadWeldGroupFile(copy.toStdString(), read)), QString());
    QCOMPARE(Q(WriteWeldGroup(read)), QString::fromUtf8(bytes));

    const QString bad = folder.filePath(QStringLiteral("bad.json"));
    QFile badFile(bad);
    QVERIFY(badFile.open(QIODevice::WriteOnly));
    badFile.write(R"({"format": "orvanta-weld-group", "version": 7})");
    badFile.close();
    files.openPath = bad;
    QVERIFY(!editor.OpenFile(bad));
    QCOMPARE(messages.shown.size(), std::size_t{1});
    QCOMPARE(messages.shown[0].text, bad + QStringLiteral(": version: this program reads "
                                                          "version 1, found 7."));
    QCOMPARE(Q(WriteWeldGroup(editor.Group())), QString::fromUtf8(bytes));
    // A save into a folder that does not exist is refused with its reason; nothing is written.
    const QString nowhere = folder.filePath(QStringLiteral("missing/group.json"));
    QVERIFY(!editor.SaveFile(nowhere));
    QCOMPARE(messages.shown.size(), std::size_t{2});
    QVERIFY(messages.shown[1].text.startsWith(QStringLiteral("Cannot write ") + nowhere));
  }

  // Calculate solves the editor's group: the result is the engine's C, and the design panel is
  // given it with the characteristic length.
  void calculateSolvesTheGroup() {
    QTemporaryDir folder;
    RecordingMessageBoxService messages;
    FakeFileDialogs files;
    MainWindow window(messages);
    window.SetFileDialogService(files);
    window.InitializeWindow();
    Control<QComboBox>(window, "patternList")->setCurrentIndex(MainWindow::kCustomGroupIndex);
    GroupEditor* editor = window.CustomGroupEditor();
    CustomGroup bracket;
    bracket.lines = {{{0, 0}, {0, 12}}, {{0, 12}, {6, 12}}, {{0, 0}, {4, 0}}};
    bracket.arcs = {{{3, 6}, 2, -90, 90}};
    bracket.loadPoint = {10, 6};
    bracket.loadAngle = 15;
    bracket.loadDirection = DirectionFromAngle(15);
    const QString path = folder.filePath(QStringLiteral("bracket.json"));
    QCOMPARE(Q(SaveWeldGroupFile(path.toStdString(), bracket)), QString());
    QVERIFY(editor->OpenFile(path));

    QVERIFY(CalculateAndWait(window));
    QVERIFY(messages.shown.empty());
    const double C = EngineC(bracket);
    QCOMPARE(Control<QLineEdit>(window, "resultField")->text(), Q(FormatCoefficient(C)));
    QVERIFY(Control<QLabel>(window, "statusLabel")->text().startsWith(QStringLiteral("I.C.")));
    QVERIFY(!window.IterationLogText().isEmpty());

    window.ShowDesignPanel(true);
    QVERIFY(window.Design() != nullptr);
    QVERIFY(window.Design()
                ->findChild<QLabel*>(QStringLiteral("coefficientLabel"))
                ->text()
                .contains(QStringLiteral("custom weld group, l = 12 in")));
    window.ShowDesignPanel(false);

    // The solution's picture and the calculation record describe the group, not a pattern.
    QVERIFY(window.HasSolution());
    window.ShowSolutionPicture(true);
    QVERIFY(window.ShowsSolutionPicture());
    const QString summary = window.SummaryText();
    QVERIFY2(summary.contains(QStringLiteral("Pattern\tCustom Weld Group\t\n")),
             qPrintable(summary));
    QVERIFY(summary.contains(QStringLiteral("Lines\t3\t\n")));
    QVERIFY(summary.contains(QStringLiteral("Arcs\t1\t\n")));
    QVERIFY(summary.contains(QStringLiteral("Load point x\t10\tin\n")));
    QVERIFY(summary.contains(QStringLiteral("Load angle\t15\tdeg\n")));
    QVERIFY(summary.contains(QStringLiteral("l\t12\tin\n")));
    QVERIFY(summary.contains(QStringLiteral("C\t") + Q(FormatNumber(C, 7, 7, ".")) +
                             QStringLiteral("\t\n")));
    QVERIFY(!summary.contains(QStringLiteral("kL\t")));

    // A change of the group withdraws the result.
    TypeIntoCell(editor->LineTable(), 0, 3, QStringLiteral("14"));
    QVERIFY(Control<QLineEdit>(window, "resultField")->text().isEmpty());

    // A group that cannot be solved is refused with its message, and nothing runs.
    TypeIntoCell(editor->LineTable(), 0, 3, QStringLiteral("0"));
    QVERIFY(CalculateAndWait(window));
    QCOMPARE(messages.shown.size(), std::size_t{1});
    QCOMPARE(messages.shown[0].text,
             QStringLiteral("lines[0]: the line has no length (its start and end are the same "
                            "point [0, 0])."));
  }
};

}  // namespace
}  // namespace orvanta::app

QTEST_MAIN(orvanta::app::GroupEditorTest)
#include "group_editor_test.moc"
