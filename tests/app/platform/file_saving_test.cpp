// Saving a file whole through a temporary file and a rename.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "app/platform/file_saving.h"

namespace orvanta::app {
namespace {

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

void Write(const QString& path, const QByteArray& content) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(content), content.size());
}

QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace

class FileSavingTest : public QObject {
  Q_OBJECT

 private slots:
  void replacesAnExistingFileWhole() {
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("report.pdf"));
    Write(target, "old and longer than the new content");
    QCOMPARE(SaveFileWhole(target, "new"), QString());
    QCOMPARE(ReadAll(target), QByteArray("new"));
    QCOMPARE(Entries(folder.path()), QStringList{QStringLiteral("report.pdf")});
    // A new file, with a name beyond ASCII.
    const QString other = folder.filePath(QStringLiteral("Bericht \u00fcber C.txt"));
    QCOMPARE(SaveFileWhole(other, "x"), QString());
    QCOMPARE(ReadAll(other), QByteArray("x"));
  }

  // Each failure names the file and its reason in one line, writes nothing and leaves what was
  // there as it was. (Tests may run as root, whom a read-only folder does not stop.)
  void failuresAreNamedAndLoseNothing() {
    QTemporaryDir folder;
    const QString plain = folder.filePath(QStringLiteral("plain"));
    Write(plain, "kept");

    const QString underAFile = plain + QStringLiteral("/report.pdf");
    const QString message = SaveFileWhole(underAFile, "new");
    QVERIFY2(
        message.startsWith(QStringLiteral("Cannot write ") + QDir::toNativeSeparators(underAFile) +
                           QStringLiteral(": the folder ") + QDir::toNativeSeparators(plain) +
                           QStringLiteral(" cannot be written to (")),
        qPrintable(message));
    QVERIFY(!message.contains(QLatin1Char('\n')));
    QCOMPARE(ReadAll(plain), QByteArray("kept"));

    const QString missing = folder.filePath(QStringLiteral("no such folder/report.pdf"));
    QVERIFY(SaveFileWhole(missing, "new").contains(QStringLiteral("cannot be written to")));
    QVERIFY(!QFile::exists(missing));

    QCOMPARE(SaveFileWhole(folder.path(), "new"),
             QStringLiteral("Cannot write %1: it is a folder.")
                 .arg(QDir::toNativeSeparators(folder.path())));
    QVERIFY(SaveFileWhole(QString(), "new").contains(QStringLiteral("it names no file")));

    // A name at the length limit of a name: its temporary file's name is shortened to fit, so the
    // file is saved.
    const QString longName =
        folder.filePath(QString(251, QLatin1Char('r')) + QStringLiteral(".pdf"));
    Write(longName, "the old report");
    QCOMPARE(SaveFileWhole(longName, "the new report"), QString());
    QCOMPARE(ReadAll(longName), QByteArray("the new report"));
    QCOMPARE(Entries(folder.path()).size(), 2);

    // Something that is not a regular file is refused and left as it is.
#ifndef Q_OS_WIN
    if (QFileInfo(QStringLiteral("/dev/null")).exists()) {
      QVERIFY(SaveFileWhole(QStringLiteral("/dev/null"), "new").contains(
          QStringLiteral("it is a device, not a regular file")));
    }
#endif
  }
};

}  // namespace orvanta::app

QTEST_MAIN(orvanta::app::FileSavingTest)
#include "file_saving_test.moc"
