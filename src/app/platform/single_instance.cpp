#include "app/platform/single_instance.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QTimer>
#include <QWidget>
#include <utility>

#include "app/platform/build_info.h"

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
  // The runtime folder belongs to the user alone; the shared temporary folder is the fallback,
  // where the socket is still created for the user only.
  const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtimeDir.isEmpty() && QDir::isAbsolutePath(runtimeDir) && QFileInfo(runtimeDir).isDir()) {
    return QDir(runtimeDir).filePath(name);
  }
#endif
  return name;
}

bool SingleInstance::TryBecomePrimary() {
  if (isListening()) return true;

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
