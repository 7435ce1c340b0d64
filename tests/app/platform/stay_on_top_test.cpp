/*
 * Tests the controller that sits between a main window and its stay-on-top check box, using a
 * recording settings store and a recording topmost setter in place of the real ones. Each test
 * builds a fixture on a fresh INI file in a temporary folder and calls Initialize. It then checks
 * the box, the controller's own state, whether the window is topmost, the requests sent to the
 * topmost setter and the lines written to the store. Raw values are planted with QSettings before
 * the fixture reads them, and a second fixture on the same file stands for the next start.
 */
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>
#include <QtTest>
#include <memory>

#include "app/platform/settings_store.h"
#include "app/platform/stay_on_top.h"
#include "platform_fakes.h"

using orvanta::app::QtSettingsStore;
using orvanta::app::SettingsStore;
using orvanta::app::StayOnTopController;
using orvanta::app::testing::IsTopmost;
using orvanta::app::testing::RecordingStore;
using orvanta::app::testing::RecordingTopmost;

namespace {

// A main window with its check box, and the controller between them.
struct MainWindowFixture {
  // Members are built in declaration order, so the window exists before the box is parented to it;
  // the controller is made last, in the body, because it takes the window, the box, the store and
  // the topmost setter.
  explicit MainWindowFixture(const QString& settingsFile)
      : store(settingsFile), box(QStringLiteral(" Always Stay On Top"), &window) {
    window.setGeometry(100, 100, 400, 300);
    box.setGeometry(10, 10, 200, 24);
    controller = std::make_unique<StayOnTopController>(&window, &box, store, topmost);
  }

  void ShowAndWait() {
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
  }

  RecordingStore store;
  RecordingTopmost topmost;
  QWidget window;
  QCheckBox box;
  std::unique_ptr<StayOnTopController> controller;
};

// The form in which the recording store logs one write, key and value; tests compare whole lists
// of these.
const QString kWrittenOne = QStringLiteral("NorvaneSetting/AlwaysOnTop=1");
const QString kWrittenZero = QStringLiteral("NorvaneSetting/AlwaysOnTop=0");

// Writes the value past the store so a test starts from a known file; the QSettings object is
// destroyed when the function returns, which writes it to disk before the fixture reads it.
void Store(const QString& file, const QString& value) {
  QSettings raw(file, QSettings::IniFormat);
  raw.setValue(QStringLiteral("NorvaneSetting/AlwaysOnTop"), value);
}

}  // namespace

class StayOnTopTest : public QObject {
  Q_OBJECT

 private slots:
  // Test mode keeps QStandardPaths away from the user's real folders while these tests run.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    file_ = dir_->filePath(QStringLiteral("settings.ini"));
  }

  void firstStartWithoutSetting() {
    MainWindowFixture f(file_);
    f.controller->Initialize();

    QVERIFY(!f.box.isChecked());
    QVERIFY(!f.controller->stayOnTop());
    QVERIFY(!IsTopmost(f.window));
    // With nothing stored, Initialize still sends one "off" request but writes nothing, so the
    // file is never created.
    QCOMPARE(f.topmost.Requests(), QList<bool>{false});
    QVERIFY(f.store.writes.isEmpty());
    QVERIFY(!QFile::exists(file_));
  }

  // The stored choice is applied before the window is first shown, and rewritten by the check
  // box reaction that setting the box runs.
  void startWithOneStored() {
    Store(file_, QStringLiteral("1"));
    MainWindowFixture f(file_);
    f.controller->Initialize();

    QVERIFY(f.box.isChecked());
    QVERIFY(f.controller->stayOnTop());
    QVERIFY(IsTopmost(f.window));
    QCOMPARE(f.store.writes, QStringList{kWrittenOne});
    QCOMPARE(f.topmost.Requests(), (QList<bool>{true, true}));
    for (const auto& call : f.topmost.calls) QCOMPARE(call.window, &f.window);

    f.ShowAndWait();
    QVERIFY(f.window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
  }

  void startWithZeroOrUnknownValue_data() {
    QTest::addColumn<QString>("stored");
    QTest::newRow("zero") << QStringLiteral("0");
    QTest::newRow("two") << QStringLiteral("2");
    QTest::newRow("word") << QStringLiteral("yes");
  }

  // "2" and "yes" are treated like "0": the box stays off and nothing is rewritten.
  void startWithZeroOrUnknownValue() {
    QFETCH(QString, stored);
    Store(file_, stored);
    MainWindowFixture f(file_);
    f.controller->Initialize();

    QVERIFY(!f.box.isChecked());
    QVERIFY(!f.controller->stayOnTop());
    QVERIFY(!IsTopmost(f.window));
    QVERIFY(f.store.writes.isEmpty());
  }

  void twoClicksWriteOneThenZero() {
    MainWindowFixture f(file_);
    f.controller->Initialize();
    f.ShowAndWait();

    QTest::mouseClick(&f.box, Qt::LeftButton);
    QVERIFY(f.box.isChecked());
    QVERIFY(f.controller->stayOnTop());
    QVERIFY(IsTopmost(f.window));
    QCOMPARE(f.store.writes, QStringList{kWrittenOne});

    QTest::mouseClick(&f.box, Qt::LeftButton);
    QVERIFY(!f.box.isChecked());
    QVERIFY(!f.controller->stayOnTop());
    QVERIFY(!IsTopmost(f.window));
    QCOMPARE(f.store.writes, (QStringList{kWrittenOne, kWrittenZero}));
    // Both changes of band leave the window's place and size as set by the fixture.
    QCOMPARE(f.window.geometry(), QRect(100, 100, 400, 300));

    // The next start finds the last choice.
    MainWindowFixture next(file_);
    next.controller->Initialize();
    QVERIFY(!next.box.isChecked());
  }

  // A minimised window leaves the topmost band and returns to it when restored, if the box is
  // checked; minimising writes nothing and does not change the choice.
  void minimiseAndRestore_data() {
    QTest::addColumn<bool>("checked");
    QTest::newRow("box checked") << true;
    QTest::newRow("box unchecked") << false;
  }

  void minimiseAndRestore() {
    QFETCH(bool, checked);
    MainWindowFixture f(file_);
    f.controller->Initialize();
    f.ShowAndWait();
    if (checked) QTest::mouseClick(&f.box, Qt::LeftButton);
    QCOMPARE(IsTopmost(f.window), checked);
    const QStringList writesBefore = f.store.writes;
    // Only the requests made by minimising, restoring and maximising are compared below.
    f.topmost.calls.clear();

    f.window.showMinimized();
    QVERIFY(f.window.isMinimized());
    QVERIFY(!IsTopmost(f.window));
    QCOMPARE(f.controller->stayOnTop(), checked);

    f.window.showNormal();
    QVERIFY(!f.window.isMinimized());
    QCOMPARE(IsTopmost(f.window), checked);

    f.window.showMaximized();
    QCOMPARE(IsTopmost(f.window), checked);

    // Minimising asks for "off"; restoring and maximising each ask for the checked state, so three
    // requests are made even with the box unchecked.
    QCOMPARE(f.topmost.Requests(), (QList<bool>{false, checked, checked}));
    QCOMPARE(f.store.writes, writesBefore);
  }

  // A store that cannot be written costs only the memory of the choice: the box still works.
  void unwritableStoreIsIgnored() {
    // A folder at the settings file's path makes the file unwritable; the write is still attempted
    // and recorded.
    QVERIFY(QDir().mkpath(file_));
    MainWindowFixture f(file_);
    f.controller->Initialize();
    f.ShowAndWait();
    QVERIFY(!f.box.isChecked());

    QTest::mouseClick(&f.box, Qt::LeftButton);
    QVERIFY(f.controller->stayOnTop());
    QVERIFY(IsTopmost(f.window));
    QCOMPARE(f.store.writes, QStringList{kWrittenOne});
  }

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  QString file_;
};

QTEST_MAIN(StayOnTopTest)
#include "stay_on_top_test.moc"
