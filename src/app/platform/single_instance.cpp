#include "app/platform/single_instance.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>
#include <utility>

#include "app/platform/build_info.h"

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace orvanta::app {
namespace {

// The whole protocol: one request line and one answer line.
constexpr char kActivateRequest[] = "activate\n";
constexpr char kAcknowledgement[] = "ok\n";

// A request longer than this is not ours: the connection is dropped.
constexpr qint64 kMaxRequestBytes = 64;

constexpr int kConnectTimeoutMs = 1000;
constexpr int kAnswerTimeoutMs = 5000;
// A client that connects and says nothing is dropped after this time.
constexpr int kIdleClientTimeoutMs = 5000;
// How long a starting copy waits for another one that is starting at the same moment.
constexpr int kStartLockTimeoutMs = 5000;

QString StartLockPath(const QString& serverName) {
  const QString file = serverName + QStringLiteral(".lock");
  return QDir::isAbsolutePath(file) ? file : QDir::temp().filePath(file);
}

#ifndef Q_OS_WIN
// True when `path` is a folder of its own (not a symbolic link) that belongs to the current user
// and that nobody else may read, enter or write: no other user can have put a socket or a lock
// file in it, nor put one there later.
bool IsPrivateFolder(const QString& path) {
  const QFileInfo info(path);
  if (info.isSymLink() || !info.isDir()) return false;
  if (info.ownerId() != static_cast<uint>(::getuid())) return false;
  constexpr QFile::Permissions kOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                         QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
  return (info.permissions() & kOthers) == 0;
}

// `path`, created for the current user alone when it is missing, if it is then a private folder.
bool MakePrivateFolder(const QString& path) {
  if (!QFileInfo::exists(path)) {
    QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  return IsPrivateFolder(path);
}

// The folder for the server and its lock file: the user's runtime folder; else a folder of the
// user's own in the shared temporary folder; else one in the user's cache folder. A folder that
// is not private (another owner, access for others, a symbolic link) is passed over, whoever
// made it. Empty when there is none.
QString PrivateServerFolder() {
  const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtimeDir.isEmpty() && QDir::isAbsolutePath(runtimeDir) && IsPrivateFolder(runtimeDir)) {
    return runtimeDir;
  }
  const QString own = QString::fromUtf8(build_info::kApplicationTitle).toLower() + u'-' +
                      QString::number(::getuid());
  const QString inTemp = QDir(QDir::tempPath()).filePath(own);
  if (MakePrivateFolder(inTemp)) return inTemp;
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  if (!cache.isEmpty() && QDir().mkpath(cache)) {
    const QString inCache = QDir(cache).filePath(own);
    if (MakePrivateFolder(inCache)) return inCache;
  }
  return {};
}
#endif

}  // namespace

SingleInstance::SingleInstance(QString serverName, QObject* parent)
    : QObject(parent), serverName_(std::move(serverName)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::DefaultServerName() {
  const QString user = qEnvironmentVariable("USER") + qEnvironmentVariable("USERNAME");
  const QByteArray identity = (user + u'|' + QDir::homePath()).toUtf8();
  const QByteArray digest =
      QCryptographicHash::hash(identity, QCryptographicHash::Sha256).toHex().left(16);
  const QString name =
      QString::fromUtf8(build_info::kApplicationTitle) + u'-' + QString::fromLatin1(digest);
#ifndef Q_OS_WIN
  // The socket and the start lock live in a folder that only the user can write: in the shared
  // temporary folder another user could listen on a predictable name first (and the copy would
  // end without a window) or hold its lock (and delay every start).
  const QString folder = PrivateServerFolder();
  return folder.isEmpty() ? QString() : QDir(folder).filePath(name);
#else
  // A named pipe; the server is opened for the user alone (UserAccessOption), and the start lock
  // goes to the user's own temporary folder.
  return name;
#endif
}

bool SingleInstance::TryBecomePrimary() {
  if (isListening()) return true;
  // No private place for a server: this copy starts on its own and cannot be found.
  if (serverName_.isEmpty()) return true;

  // Two copies started at the same moment must not both miss each other and both listen: the
  // look-up and the listen happen under a lock file. If the lock cannot be had, go on without.
  QLockFile startLock(StartLockPath(serverName_));
  startLock.tryLock(kStartLockTimeoutMs);

  if (AnotherCopyAnswers()) return false;

  // Nobody answers, so a socket file still there was left by a copy that crashed.
  QLocalServer::removeServer(serverName_);
  delete server_;
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(server_, &QLocalServer::newConnection, this, &SingleInstance::OnNewConnection);
  server_->listen(serverName_);
  return true;
}

bool SingleInstance::ActivateRunningInstance() {
  if (serverName_.isEmpty()) return false;
  QLocalSocket socket;
  socket.connectToServer(serverName_);
  if (!socket.waitForConnected(kConnectTimeoutMs)) return false;

  socket.write(kActivateRequest);
  if (!socket.waitForBytesWritten(kAnswerTimeoutMs)) return false;

  QByteArray answer;
  while (!answer.contains('\n') && answer.size() < kMaxRequestBytes) {
    if (socket.bytesAvailable() <= 0 && !socket.waitForReadyRead(kAnswerTimeoutMs)) break;
    answer += socket.readAll();
  }
  socket.abort();
  return answer.startsWith(kAcknowledgement);
}

bool SingleInstance::isListening() const {
  return server_ != nullptr && server_->isListening();
}

bool SingleInstance::AnotherCopyAnswers() const {
  QLocalSocket probe;
  probe.connectToServer(serverName_);
  const bool connected = probe.waitForConnected(kConnectTimeoutMs);
  probe.abort();
  return connected;
}

void SingleInstance::OnNewConnection() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnRequestData(socket); });
    QTimer::singleShot(kIdleClientTimeoutMs, socket, [socket] { socket->abort(); });
    // The request may have arrived together with the connection.
    if (socket->bytesAvailable() > 0) OnRequestData(socket);
  }
}

void SingleInstance::OnRequestData(QLocalSocket* socket) {
  if (!socket->canReadLine()) {
    if (socket->bytesAvailable() > kMaxRequestBytes) socket->abort();
    return;
  }
  const QByteArray request = socket->readLine(kMaxRequestBytes + 1);
  if (request != kActivateRequest) {
    socket->abort();
    return;
  }
  // Act first, then answer: the asking copy ends as soon as it has the answer.
  emit activationRequested();
  socket->write(kAcknowledgement);
  socket->flush();
  socket->disconnectFromServer();
}

void BringToFront(QWidget* window) {
  if (window == nullptr) return;
  QWidget* topLevel = window->window();
  if (topLevel->isMinimized()) {
    topLevel->setWindowState((topLevel->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  }
  topLevel->raise();
  topLevel->activateWindow();
}

}  // namespace orvanta::app
