#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "app/platform/settings_store.h"

using orvanta::app::QtSettingsStore;
using orvanta::app::ReadAlwaysOnTop;
using orvanta::app::WriteAlwaysOnTop;

namespace {

void WriteFile(const QString& path, const QByteArray& content) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(content), content.size());
}

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QByteArray("<cannot be read>");
  return file.readAll();
}

// What the window's start-up does with the store: the check box is set from the stored choice
// (twice read) and writes its state back.
int StartUp(QtSettingsStore& store) {
  const int onTop = ReadAlwaysOnTop(store);
  WriteAlwaysOnTop(store, ReadAlwaysOnTop(store) != 0);
  return onTop;
}

}  // namespace

class SettingsStoreTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // What the start-up reads for each text another program or an older version may have left.
  void readAlwaysOnTop_data() {
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("expected");
    QTest::newRow("missing") << false << QString() << 0;
    QTest::newRow("one") << true << QStringLiteral("1") << 1;
    QTest::newRow("zero") << true << QStringLiteral("0") << 0;
    QTest::newRow("two") << true << QStringLiteral("2") << 0;
    QTest::newRow("minus one") << true << QStringLiteral("-1") << 0;
    QTest::newRow("word") << true << QStringLiteral("true") << 0;
    QTest::newRow("empty") << true << QString() << 0;
    QTest::newRow("leading zero") << true << QStringLiteral("01") << 0;
  }

  void readAlwaysOnTop() {
    QFETCH(bool, present);
    QFETCH(QString, stored);
    QFETCH(int, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("settings.ini"));
    if (present) {
      QSettings raw(file, QSettings::IniFormat);
      raw.setValue(QStringLiteral("NorvaneSetting/AlwaysOnTop"), stored);
    }
    const QtSettingsStore store(file);
    QCOMPARE(ReadAlwaysOnTop(store), expected);
  }

  void choiceIsKeptUnderItsSectionAndKey() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("settings.ini"));

    QtSettingsStore writer(file);
    WriteAlwaysOnTop(writer, true);
    QCOMPARE(ReadAlwaysOnTop(QtSettingsStore(file)), 1);
    {
      QSettings raw(file, QSettings::IniFormat);
      QCOMPARE(raw.value(QStringLiteral("NorvaneSetting/AlwaysOnTop")).toString(),
               QStringLiteral("1"));
    }

    WriteAlwaysOnTop(writer, false);
    QCOMPARE(ReadAlwaysOnTop(QtSettingsStore(file)), 0);
    QSettings raw(file, QSettings::IniFormat);
    QCOMPARE(raw.value(QStringLiteral("NorvaneSetting/AlwaysOnTop")).toString(),
             QStringLiteral("0"));
  }

  // A folder where the settings file should be: the store can be neither read nor written, even
  // for a user with every right, and the program goes on with the default.
  void brokenStoreReadsTheDefaultAndRefusesWrites() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("settings.ini"));
    QVERIFY(QDir().mkpath(file));

    QtSettingsStore store(file);
    QCOMPARE(store.Read(QStringLiteral("NorvaneSetting"), QStringLiteral("AlwaysOnTop"),
                        QStringLiteral("default")),
             QStringLiteral("default"));
    QCOMPARE(ReadAlwaysOnTop(store), 0);
    QVERIFY(!store.Write(QStringLiteral("NorvaneSetting"), QStringLiteral("AlwaysOnTop"),
                         QStringLiteral("1")));
    WriteAlwaysOnTop(store, true);
    QCOMPARE(ReadAlwaysOnTop(store), 0);
  }

  // A file QSettings reports as malformed is read as the default and left as it is: rewriting
  // it would drop whatever part of it could not be parsed.
  void malformedFileIsNotOverwritten() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("settings.ini"));
    const QByteArray content("[NorvaneSetting\nAlwaysOnTop=1\n[Other]\nKey=kept\n");
    QFile malformed(file);
    QVERIFY(malformed.open(QIODevice::WriteOnly));
    malformed.write(content);
    malformed.close();

    QtSettingsStore store(file);
    QCOMPARE(ReadAlwaysOnTop(store), 0);
    QVERIFY(!store.Write(QStringLiteral("NorvaneSetting"), QStringLiteral("AlwaysOnTop"),
                         QStringLiteral("0")));
    QVERIFY(malformed.open(QIODevice::ReadOnly));
    QCOMPARE(malformed.readAll(), content);
  }

  // The files that a crash, a disk fault or another program may leave. QSettings reads each of
  // them without a format error, and used to write them back at start-up without the lines it
  // could not parse. Each is read for what it holds and left byte for byte as it is: by the
  // start-up, by a change of the choice, and when the store is destroyed.
  // Both stores: the platform's own (which QSettings parses only at the first read) and an INI
  // file named by the caller.
  void filesThatCannotBeWrittenBackAreNeverWritten_data() {
    QTest::addColumn<bool>("native");
    QTest::addColumn<QByteArray>("content");
    QByteArray binary("[NorvaneSetting]\nAlwaysOnTop=1\n");
    for (int i = 0; i < 512; ++i) binary.append(static_cast<char>((i * 37 + 11) % 256));
    const char nul[] = "[NorvaneSetting]\nAlwaysOnTop=1\n\0\0\0\0[Other]\nKey=\0kept\n";
    const QByteArray files[] = {
        QByteArray("[NorvaneSetting]\nAlwaysOnTop=1\nthis line has no equals sign\n"
                   "[Other]\nKey=kept\n"),
        QByteArray(nul, sizeof nul - 1),
        binary,
    };
    const char* names[] = {"malformed line", "NUL bytes", "binary content"};
    for (bool native : {false, true}) {
      for (int i = 0; i < 3; ++i) {
        QTest::addRow("%s, %s", native ? "platform store" : "INI file", names[i])
            << native << files[i];
      }
    }
  }

  void filesThatCannotBeWrittenBackAreNeverWritten() {
    QFETCH(bool, native);
    QFETCH(QByteArray, content);
#ifdef Q_OS_WIN
    if (native) QSKIP("The platform's store is the registry.");
#endif
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString file = dir.filePath(QStringLiteral("settings.ini"));
    if (native) {
      QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
      QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Orvanta")));
      file = dir.filePath(QStringLiteral("Orvanta/Orvanta.conf"));
    }
    WriteFile(file, content);
    {
      auto store =
          native ? std::make_unique<QtSettingsStore>() : std::make_unique<QtSettingsStore>(file);
      // A file QSettings reports as malformed is not believed: the choice is the default.
      QCOMPARE(StartUp(*store), 0);
      QCOMPARE(ReadFile(file), content);
      WriteAlwaysOnTop(*store, true);
      QCOMPARE(ReadAlwaysOnTop(*store), 0);
      QCOMPARE(ReadFile(file), content);
    }
    QCOMPARE(ReadFile(file), content);
  }

  // Files that QSettings reads without an error, but would write back changed: a control
  // character, bytes that are not UTF-8 (replaced when written), a section line with text after
  // it. Their values are read; a change of the choice is not written, so nothing in them is lost.
  void filesReadWithoutErrorButNotWrittenBackWhole_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("control character")
        << QByteArray("[NorvaneSetting]\nAlwaysOnTop=1\n[Other]\nKey=a\x01z\n");
    QTest::newRow("not UTF-8") << QByteArray(
        "[NorvaneSetting]\nAlwaysOnTop=1\n[Other]\nKey=\xff\xfe\n");
    QTest::newRow("text after a section")
        << QByteArray("[NorvaneSetting]\nAlwaysOnTop=1\n[Other] notes\nKey=kept\n");
  }

  void filesReadWithoutErrorButNotWrittenBackWhole() {
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("settings.ini"));
    WriteFile(file, content);
    {
      QtSettingsStore store(file);
      QCOMPARE(StartUp(store), 1);
      QCOMPARE(ReadFile(file), content);
      QVERIFY(!store.Write(QStringLiteral("NorvaneSetting"), QStringLiteral("AlwaysOnTop"),
                           QStringLiteral("0")));
      QCOMPARE(ReadFile(file), content);
    }
    QCOMPARE(ReadFile(file), content);
  }

  // A well-formed file is not rewritten by the start-up, even where QSettings would write it
  // differently (spaces around "=", a comment); a change of the choice is written, keeping the
  // other sections, through a new file renamed over the old one (the old file, still reachable by
  // a second link, keeps its content).
  void goodFileIsWrittenOnlyWhenTheChoiceChanges() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("settings.ini"));
    const QByteArray content(
        "; kept as typed\n[NorvaneSetting]\nAlwaysOnTop = 0\n\n"
        "[Other]\nKey=kept\n");
    WriteFile(file, content);
    const QString link = dir.filePath(QStringLiteral("second-link.ini"));
    std::filesystem::create_hard_link(file.toStdString(), link.toStdString());
    {
      QtSettingsStore store(file);
      QCOMPARE(StartUp(store), 0);
      QCOMPARE(ReadFile(file), content);
      WriteAlwaysOnTop(store, false);
      QCOMPARE(ReadFile(file), content);
      WriteAlwaysOnTop(store, true);
      QVERIFY(ReadFile(file) != content);
    }
    QSettings raw(file, QSettings::IniFormat);
    QCOMPARE(raw.value(QStringLiteral("NorvaneSetting/AlwaysOnTop")).toString(),
             QStringLiteral("1"));
    QCOMPARE(raw.value(QStringLiteral("Other/Key")).toString(), QStringLiteral("kept"));
    QCOMPARE(ReadFile(link), content);
  }

#ifndef Q_OS_WIN
  // On Linux the per-user store is a configuration file named after the application.
  void defaultStoreUsesTheApplicationName() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());

    QtSettingsStore store;
    QCOMPARE(ReadAlwaysOnTop(store), 0);
    WriteAlwaysOnTop(store, true);
    QCOMPARE(ReadAlwaysOnTop(store), 1);

    QSettings raw(dir.filePath(QStringLiteral("Orvanta/Orvanta.conf")), QSettings::IniFormat);
    QCOMPARE(raw.value(QStringLiteral("NorvaneSetting/AlwaysOnTop")).toString(),
             QStringLiteral("1"));
  }
#endif
};

QTEST_GUILESS_MAIN(SettingsStoreTest)
#include "settings_store_test.moc"
