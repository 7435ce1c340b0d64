// Where the file dialogs open: the folder of the last file chosen, else the documents folder,
// never the folder the program happened to be started from.

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "app/platform/file_dialog.h"

namespace orvanta::app {

class FileDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void startsInTheLastFolderElseTheDocuments() {
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString last = root.filePath(QStringLiteral("projects"));
    const QString documents = root.filePath(QStringLiteral("Documents"));
    const QString gone = root.filePath(QStringLiteral("removed"));
    QVERIFY(QDir().mkpath(last));
    QVERIFY(QDir().mkpath(documents));
    const QString report = QStringLiteral("c-load-right-report.pdf");
    const QString elsewhere = root.filePath(QStringLiteral("kept/report.pdf"));
    const struct {
      QString last, documents, suggested, expected;
    } cases[] = {
        // Open: a folder only.
        {last, documents, QString(), last},
        {QString(), documents, QString(), documents},
        {gone, documents, QString(), documents},  // the last folder removed meanwhile
        {QString(), QString(), QString(), QString()},
        // Save: the suggested name in that folder; a suggested path kept as it is.
        {last, documents, report, QDir(last).filePath(report)},
        {QString(), documents, report, QDir(documents).filePath(report)},
        {gone, QString(), report, report},
        {last, documents, elsewhere, elsewhere},
    };
    for (const auto& c : cases) {
      QCOMPARE(DialogStartPath(c.last, c.documents, c.suggested), c.expected);
    }
  }
};

}  // namespace orvanta::app

QTEST_MAIN(orvanta::app::FileDialogTest)
#include "file_dialog_test.moc"
