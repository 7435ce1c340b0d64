#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "app/platform/settings_store.h"

using orvanta::app::QtSettingsStore;
using orvanta::app::ReadAlwaysOnTop;
using orvanta::app::WriteAlwaysOnTop;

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
