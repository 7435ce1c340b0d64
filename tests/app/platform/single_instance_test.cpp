#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>
#include <memory>
#include <vector>

#include "app/platform/single_instance.h"

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

using orvanta::app::SingleInstance;

namespace {

constexpr int kProcessTimeoutMs = 20000;

}  // namespace

class SingleInstanceTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
#ifdef Q_OS_WIN
    serverName_ = QStringLiteral("orvanta-test-") + QUuid::createUuid().toString(QUuid::Id128);
#else
    serverName_ = dir_->filePath(QStringLiteral("instance"));
#endif
  }

  void cleanup() {
    for (auto& process : processes_) {
      if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished();
      }
    }
    processes_.clear();
  }

  // The second copy asks, waits for the answer and ends without ever showing its window.
  void secondCopyActivatesTheFirstAndEnds() {
    SingleInstance first(serverName_);
    QVERIFY(first.TryBecomePrimary());
    QVERIFY(first.isListening());
    QSignalSpy activations(&first, &SingleInstance::activationRequested);

    QProcess& second = StartHelper({});
    QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, kProcessTimeoutMs);
    const QByteArray output = second.readAllStandardOutput();
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QVERIFY2(output.contains("activated\n") && !output.contains("not-activated"),
             output.constData());
    QVERIFY2(output.contains("shows=0"), output.constData());
    QCOMPARE(activations.count(), 1);
  }

  // Starting a second copy while the first is minimised: the first is restored and comes to the
  // front.
  void minimisedFirstCopyIsRestored() {
    QProcess& first = StartHelper({QStringLiteral("--minimized")});
    QVERIFY(WaitForOutput(first, "listening"));

    SingleInstance second(serverName_);
    QVERIFY(!second.TryBecomePrimary());
    QVERIFY(!second.isListening());
    QVERIFY(second.ActivateRunningInstance());

    QVERIFY(first.waitForFinished(kProcessTimeoutMs));
    const QByteArray output = first.readAllStandardOutput();
    QVERIFY2(output.contains("restored"), output.constData());
  }

  // A copy that crashed leaves its server behind (on Linux its socket file); the next start must
  // not take that for a running copy.
  void serverLeftByACrashedCopyDoesNotBlock() {
    QProcess& crashed = StartHelper({});
    QVERIFY(WaitForOutput(crashed, "listening"));
    crashed.kill();
    QVERIFY(crashed.waitForFinished(kProcessTimeoutMs));
#ifndef Q_OS_WIN
    QVERIFY(QFileInfo::exists(serverName_));
#endif

    SingleInstance next(serverName_);
    QVERIFY(next.TryBecomePrimary());
    QVERIFY(next.isListening());
    QSignalSpy activations(&next, &SingleInstance::activationRequested);

    QProcess& later = StartHelper({});
    QTRY_COMPARE_WITH_TIMEOUT(later.state(), QProcess::NotRunning, kProcessTimeoutMs);
    QVERIFY(later.readAllStandardOutput().contains("activated\n"));
    QCOMPARE(activations.count(), 1);
  }

  void withoutARunningCopyActivationFails() {
    SingleInstance lonely(serverName_);
    QVERIFY(!lonely.ActivateRunningInstance());
  }

  // Anything but the one request line gets no answer and no activation; the server still serves
  // a proper request afterwards.
  void strayClientsAreDropped_data() {
    QTest::addColumn<QByteArray>("request");
    QTest::newRow("unknown line") << QByteArray("open /etc/passwd\n");
    QTest::newRow("endless line") << QByteArray(4096, 'x');
  }

  void strayClientsAreDropped() {
    QFETCH(QByteArray, request);
    SingleInstance first(serverName_);
    QVERIFY(first.TryBecomePrimary());
    QSignalSpy activations(&first, &SingleInstance::activationRequested);

    QLocalSocket stray;
    stray.connectToServer(serverName_);
    QVERIFY(stray.waitForConnected(5000));
    stray.write(request);
    stray.flush();
    QTRY_COMPARE_WITH_TIMEOUT(stray.state(), QLocalSocket::UnconnectedState, 5000);
    QVERIFY(stray.readAll().isEmpty());
    QCOMPARE(activations.count(), 0);

    QProcess& second = StartHelper({});
    QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, kProcessTimeoutMs);
    QVERIFY(second.readAllStandardOutput().contains("activated\n"));
    QCOMPARE(activations.count(), 1);
  }

#ifndef Q_OS_WIN
  // Two users of one machine get different servers; one user always the same.
  void serverNameBelongsToTheUser() {
    const QByteArray home = qgetenv("HOME");
    const QByteArray user = qgetenv("USER");
    const auto nameFor = [](const char* homeDir, const char* userName) {
      qputenv("HOME", homeDir);
      qputenv("USER", userName);
      return SingleInstance::DefaultServerName();
    };
    const QString anna = nameFor("/home/anna", "anna");
    const QString annaAgain = nameFor("/home/anna", "anna");
    const QString bert = nameFor("/home/bert", "bert");
    qputenv("HOME", home);
    qputenv("USER", user);

    QCOMPARE(anna, annaAgain);
    QVERIFY(anna != bert);
    QVERIFY(QFileInfo(anna).fileName().startsWith(QStringLiteral("Orvanta-")));
  }
#endif

#ifndef Q_OS_WIN
  // Without a runtime folder the server and its lock used to live in the shared temporary folder
  // under a predictable name, where another user could listen first (the program then ended
  // without a window) or hold the lock (every start waited 5 s). They now live in a folder of the
  // user's own inside it, made for the user alone; whatever waits at the former names is never
  // asked.
  void squatterInTheSharedFolderCannotStopTheStart() {
    const Environment environment = PrivateEnvironment();
    const QString name = SingleInstance::DefaultServerName();
    QVERIFY(!name.isEmpty());
    QLocalServer squatter;
    QVERIFY(squatter.listen(environment.shared->filePath(QFileInfo(name).fileName())));
    QLockFile squattersLock(squatter.fullServerName() + QStringLiteral(".lock"));
    QVERIFY(squattersLock.tryLock(0));

    SingleInstance instance;
    QVERIFY(instance.TryBecomePrimary());
    QVERIFY(instance.isListening());
    QCOMPARE(instance.serverName(), name);
    const QString folder = QFileInfo(name).absolutePath();
    QCOMPARE(QFileInfo(folder).absolutePath(), environment.shared->path());
    QVERIFY(IsPrivate(folder));
    QVERIFY(!squatter.waitForNewConnection(100));
  }

  // A folder at the place of the private one that others may enter, or that belongs to another
  // user, may hold anything: it is passed over, and the next place is used.
  void folderThatIsNotPrivateIsNotUsed_data() {
    QTest::addColumn<QString>("problem");
    QTest::newRow("temporary folder open to all") << QStringLiteral("open temporary");
    QTest::newRow("temporary folder of another user") << QStringLiteral("foreign temporary");
    QTest::newRow("runtime folder open to all") << QStringLiteral("open runtime");
  }

  void folderThatIsNotPrivateIsNotUsed() {
    QFETCH(QString, problem);
    const Environment environment = PrivateEnvironment();
    const QString own = QStringLiteral("orvanta-") + QString::number(::getuid());
    QString bad;
    if (problem == u"open runtime") {
      bad = environment.shared->filePath(QStringLiteral("runtime"));
      QVERIFY(QDir().mkdir(bad));
      QVERIFY(QFile::setPermissions(bad, QFile::Permissions(0x7755)));
      qputenv("XDG_RUNTIME_DIR", bad.toUtf8());
    } else {
      bad = environment.shared->filePath(own);
      QVERIFY(QDir().mkdir(bad));
      if (problem == u"open temporary") {
        QVERIFY(QFile::setPermissions(bad, QFile::Permissions(0x7777)));
      } else {
        if (::getuid() != 0) QSKIP("Giving a folder to another user needs the rights of root.");
        QCOMPARE(::chown(QFile::encodeName(bad).constData(), 65534, 65534), 0);
      }
    }
    const QString name = SingleInstance::DefaultServerName();
    QVERIFY(!name.isEmpty());
    QVERIFY2(!name.startsWith(bad + u'/'), qPrintable(name));
    QVERIFY(IsPrivate(QFileInfo(name).absolutePath()));

    // A squatter inside the folder passed over is never asked.
    QLocalServer squatter;
    QVERIFY(squatter.listen(QDir(bad).filePath(QFileInfo(name).fileName())));
    SingleInstance instance(name);
    QVERIFY(instance.TryBecomePrimary());
    QVERIFY(instance.isListening());
    QVERIFY(!squatter.waitForNewConnection(100));
  }
#endif

 private:
  QProcess& StartHelper(const QStringList& extra) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::SeparateChannels);
    process->start(QStringLiteral(ORVANTA_SINGLE_INSTANCE_HELPER),
                   QStringList{serverName_} + extra);
    processes_.push_back(std::move(process));
    return *processes_.back();
  }

  // Waits, without serving this process's events, until the helper has printed `text`; the
  // output read so far is kept for later reads.
  static bool WaitForOutput(QProcess& process, const char* text) {
    QDeadlineTimer deadline(kProcessTimeoutMs);
    while (!deadline.hasExpired()) {
      process.waitForReadyRead(100);
      if (process.peek(1 << 16).contains(text)) return true;
      if (process.state() == QProcess::NotRunning) return false;
    }
    return false;
  }

#ifndef Q_OS_WIN
  // A stand-in for the shared temporary folder and the user's cache folder, without a runtime
  // folder; the environment is restored when it goes.
  struct Environment {
    std::unique_ptr<QTemporaryDir> shared = std::make_unique<QTemporaryDir>();
    std::unique_ptr<QTemporaryDir> cache = std::make_unique<QTemporaryDir>();
    QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    QByteArray tmp = qgetenv("TMPDIR");
    QByteArray cacheHome = qgetenv("XDG_CACHE_HOME");
    bool hadRuntime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    bool hadTmp = qEnvironmentVariableIsSet("TMPDIR");
    bool hadCacheHome = qEnvironmentVariableIsSet("XDG_CACHE_HOME");
    Environment() = default;
    Environment(Environment&&) = default;
    ~Environment() {
      if (!shared) return;
      const auto restore = [](const char* name, bool had, const QByteArray& value) {
        if (had) {
          qputenv(name, value);
        } else {
          qunsetenv(name);
        }
      };
      restore("XDG_RUNTIME_DIR", hadRuntime, runtime);
      restore("TMPDIR", hadTmp, tmp);
      restore("XDG_CACHE_HOME", hadCacheHome, cacheHome);
    }
  };

  static Environment PrivateEnvironment() {
    Environment environment;
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", environment.shared->path().toUtf8());
    qputenv("XDG_CACHE_HOME", environment.cache->path().toUtf8());
    return environment;
  }

  static bool IsPrivate(const QString& folder) {
    const QFileInfo info(folder);
    constexpr QFile::Permissions kOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                           QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    return info.isDir() && !info.isSymLink() && info.ownerId() == ::getuid() &&
           (info.permissions() & kOthers) == 0;
  }
#endif

  std::unique_ptr<QTemporaryDir> dir_;
  QString serverName_;
  std::vector<std::unique_ptr<QProcess>> processes_;
};

QTEST_MAIN(SingleInstanceTest)
#include "single_instance_test.moc"
