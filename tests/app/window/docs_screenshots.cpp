// Takes the screenshots of the documentation from the real window on the display it is given
// (scripts/docs-screenshots.sh runs it on a virtual X display, at scale 1 and 1.5). Every step is
// driven through the controls' object names, as a user's clicks and keys would drive them, and
// checked before its picture is taken: a step that does not reach its state (no C, a message box,
// a window not shown, a picture of one colour) ends the program with its reason and exit status 1.
//
// Usage: orvanta_docs_screenshots FOLDER [EXAMPLES]
//   FOLDER    where main-window.png, solution.png, design-panel.png, group-editor.png and
//             bolt-group.png are written
//   EXAMPLES  the examples folder (for bracket-three-sides.json; default: the source tree's)

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/bolt_editor/bolt_editor.h"
#include "app/design/design_panel.h"
#include "app/group_editor/group_editor.h"
#include "app/platform/file_dialog.h"
#include "app/platform/message_box.h"
#include "app/window/main_window.h"

namespace {

using namespace orvanta::app;

[[noreturn]] void Fail(const QString& step, const QString& why) {
  std::fprintf(stderr, "docs screenshots: %s: %s\n", qPrintable(step), qPrintable(why));
  std::exit(1);
}

// A message box during the walk-through is a step gone wrong: its text ends the program.
class FailingMessageBoxService final : public MessageBoxService {
 public:
  void Show(QWidget* /*parent*/, const QString& text, const QString& title,
            MessageIcon /*icon*/) override {
    Fail(QStringLiteral("message box \"%1\"").arg(title), text);
  }
  SaveChoice AskToSave(QWidget* /*parent*/, const QString& text, const QString& title) override {
    Fail(QStringLiteral("question \"%1\"").arg(title), text);
  }
};

// The Open dialog answers with the file the walk-through opens.
class ChosenFileDialogService final : public FileDialogService {
 public:
  QString OpenFileName(QWidget* /*parent*/, const QString& /*title*/,
                       const QString& /*filter*/) override {
    return openPath;
  }
  QString SaveFileName(QWidget* /*parent*/, const QString& /*title*/, const QString& suggested,
                       const QString& /*filter*/) override {
    return suggested;
  }
  QString openPath;
};

template <typename T>
T* Named(const QWidget& parent, const char* name, const QString& step) {
  T* child = parent.findChild<T*>(QString::fromLatin1(name));
  if (child == nullptr) Fail(step, QStringLiteral("no control named %1").arg(name));
  if (!child->isVisible()) Fail(step, QStringLiteral("%1 is not shown").arg(name));
  if (!child->isEnabled()) Fail(step, QStringLiteral("%1 is disabled").arg(name));
  return child;
}

// Types `text` into a field as a user does: select all, then the keys.
void Type(QLineEdit* field, const QString& text) {
  field->setFocus();
  field->selectAll();
  QTest::keyClicks(field, text);
  QTest::keyClick(field, Qt::Key_Tab);
}

void Choose(QComboBox* list, int index, const QString& step) {
  if (index < 0 || index >= list->count()) Fail(step, QStringLiteral("no entry %1").arg(index));
  list->setCurrentIndex(index);
  QApplication::processEvents();
}

void Click(QAbstractButton* button) {
  QTest::mouseClick(button, Qt::LeftButton);
  QApplication::processEvents();
}

bool Calculate(MainWindow& window) {
  QSignalSpy finished(&window, &MainWindow::runFinished);
  Click(window.findChild<QPushButton*>(QStringLiteral("calculateButton")));
  return finished.count() > 0 || finished.wait(60000);
}

// Takes the screen's pixels under the windows given (their frames' bounding box), as they are
// shown: the true window, its fonts and scale, not a rendering of its widgets.
void Shoot(const QString& folder, const QString& file, const std::vector<QWidget*>& windows) {
  QRect box;
  for (QWidget* window : windows) {
    if (window == nullptr || !window->isVisible() || !QTest::qWaitForWindowExposed(window)) {
      Fail(file, QStringLiteral("a window to shoot is not shown"));
    }
    box = box.united(window->frameGeometry());
  }
  QTest::qWait(400);  // the last repaints reach the screen
  QScreen* screen = windows.front()->screen();
  if (!screen->geometry().contains(box)) {
    Fail(file, QStringLiteral("the windows (%1 x %2 at %3, %4) leave the screen")
                   .arg(box.width())
                   .arg(box.height())
                   .arg(box.x())
                   .arg(box.y()));
  }
  // Each window's own pixels, on the window colour where the box holds none of them.
  QImage image(box.size() * screen->devicePixelRatio(), QImage::Format_RGB32);
  image.setDevicePixelRatio(screen->devicePixelRatio());
  image.fill(windows.front()->palette().color(QPalette::Window));
  {
    QPainter painter(&image);
    for (QWidget* window : windows) {
      const QRect frame = window->frameGeometry();
      const QPixmap shot =
          screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
      if (shot.isNull()) Fail(file, QStringLiteral("the screen could not be read"));
      painter.drawPixmap(frame.topLeft() - box.topLeft(), shot);
    }
  }
  if (image.isNull()) Fail(file, QStringLiteral("the screen could not be read"));
  // A picture of one colour is no window at all (the platform gave no pixels).
  const QRgb first = image.pixel(0, 0);
  bool varied = false;
  for (int y = 0; y < image.height() && !varied; y += 3) {
    for (int x = 0; x < image.width() && !varied; x += 3) varied = image.pixel(x, y) != first;
  }
  if (!varied) Fail(file, QStringLiteral("the picture is of one colour"));
  const QString path = QDir(folder).filePath(file);
  if (!image.save(path)) Fail(file, QStringLiteral("cannot write %1").arg(path));
  std::printf("%s: %d x %d\n", qPrintable(path), image.width(), image.height());
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QStandardPaths::setTestModeEnabled(true);  // settings of its own, none of the user's
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  const QStringList args = QApplication::arguments();
  if (args.size() < 2) Fail(QStringLiteral("arguments"), QStringLiteral("FOLDER [EXAMPLES]"));
  const QString folder = args.at(1);
  const QString examples = args.size() > 2 ? args.at(2) : QStringLiteral(ORVANTA_EXAMPLES);
  if (!QDir().mkpath(folder)) Fail(folder, QStringLiteral("cannot make the folder"));

  FailingMessageBoxService messages;
  ChosenFileDialogService files;
  MainWindow window(messages);
  window.SetFileDialogService(files);
  window.InitializeWindow();
  window.move(20, 20);
  window.show();
  QApplication::setActiveWindow(&window);
  if (!QTest::qWaitForWindowExposed(&window)) Fail(QStringLiteral("start"), QStringLiteral("no window"));

  // The C shape with the load at right: L = 10, kL = 5, aL = 4, angle 30°.
  QString step = QStringLiteral("main-window.png");
  Choose(Named<QComboBox>(window, "patternList", step),
         static_cast<int>(orvanta::PatternKind::CLoadRight), step);
  Type(Named<QLineEdit>(window, "lengthField", step), QStringLiteral("10"));
  Type(Named<QLineEdit>(window, "secondDimensionField", step), QStringLiteral("5"));
  Type(Named<QLineEdit>(window, "eccentricityField", step), QStringLiteral("4"));
  Type(Named<QLineEdit>(window, "angleField", step), QStringLiteral("30"));
  if (!Calculate(window) || !window.Session().Result()) {
    Fail(step, QStringLiteral("Calculate found no C"));
  }
  Shoot(folder, step, {&window});

  step = QStringLiteral("solution.png");
  Click(Named<QCheckBox>(window, "solutionCheck", step));
  if (!window.ShowsSolutionPicture()) Fail(step, QStringLiteral("the solution is not shown"));
  Shoot(folder, step, {&window});

  // The design panel beside the window: a 5/16 in weld (E70), Pu = 60 kips, the thinner part
  // 3/8 in, and a second load case of 80 kips at 0° with aL = 6 in.
  step = QStringLiteral("design-panel.png");
  Click(Named<QPushButton>(window, "designButton", step));
  DesignPanel* panel = window.Design();
  if (panel == nullptr || !panel->isVisible()) Fail(step, QStringLiteral("no design panel"));
  Type(Named<QLineEdit>(*panel, "sizeField", step), QStringLiteral("5"));
  Type(Named<QLineEdit>(*panel, "loadField", step), QStringLiteral("60"));
  Type(Named<QLineEdit>(*panel, "thicknessField", step), QStringLiteral("0.375"));
  {
    QSignalSpy solved(panel, &DesignPanel::casesSolved);
    Click(Named<QPushButton>(*panel, "addCaseButton", step));
    auto* cases = Named<QTableWidget>(*panel, "casesTable", step);
    if (cases->rowCount() != 2) Fail(step, QStringLiteral("no second load case"));
    cases->item(1, 0)->setText(QStringLiteral("80"));
    cases->item(1, 1)->setText(QStringLiteral("0"));
    cases->item(1, 2)->setText(QStringLiteral("6"));
    while (panel->CasesRunning() || !panel->CurrentCases()) {
      if (!solved.wait(60000)) Fail(step, QStringLiteral("the load cases were not solved"));
    }
  }
  if (!panel->CurrentResult() || !panel->CurrentChecks()) {
    Fail(step, QStringLiteral("the panel shows no design"));
  }
  Shoot(folder, step, {panel});
  Click(Named<QPushButton>(window, "designButton", step));

  // The custom weld group: the example bracket opened in the group editor.
  step = QStringLiteral("group-editor.png");
  Choose(Named<QComboBox>(window, "patternList", step), MainWindow::kCustomGroupIndex, step);
  GroupEditor* editor = window.CustomGroupEditor();
  if (editor == nullptr || !editor->isVisible()) Fail(step, QStringLiteral("no group editor"));
  files.openPath = QDir(examples).filePath(QStringLiteral("bracket-three-sides.json"));
  Click(Named<QPushButton>(*editor, "openGroup", step));
  if (editor->isWindowModified()) Fail(step, QStringLiteral("the group opened as changed"));
  if (!Calculate(window) || !window.Session().Result()) {
    Fail(step, QStringLiteral("Calculate found no C for the bracket"));
  }
  Shoot(folder, step, {editor});

  // The bolt group: two columns of four bolts, e_x = 8 in, the load 15° from the vertical,
  // solved, the solution in the picture box, the bolt editor beside the window.
  step = QStringLiteral("bolt-group.png");
  Choose(Named<QComboBox>(window, "patternList", step), MainWindow::kBoltGroupIndex, step);
  BoltEditor* bolts = window.BoltGroupEditor();
  if (bolts == nullptr || !bolts->isVisible()) Fail(step, QStringLiteral("no bolt editor"));
  for (const auto& [name, value] : std::vector<std::pair<QString, QString>>{
           {QStringLiteral("columns"), QStringLiteral("2")},
           {QStringLiteral("rows"), QStringLiteral("4")},
           {QStringLiteral("ex"), QStringLiteral("8")},
           {QStringLiteral("angle"), QStringLiteral("15")}}) {
    QLineEdit* field = bolts->Field(name);
    if (field == nullptr || !field->isVisible()) Fail(step, QStringLiteral("no field ") + name);
    Type(field, value);
  }
  if (!Calculate(window) || !window.Session().Result()) {
    Fail(step, QStringLiteral("Calculate found no C for the bolt group"));
  }
  if (!window.ShowsSolutionPicture()) Click(Named<QCheckBox>(window, "solutionCheck", step));
  Shoot(folder, step, {&window, bolts});
  return 0;
}
