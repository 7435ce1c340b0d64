#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;
class QWidget;

namespace orvanta::app {

// One running copy of the program per user. The first copy listens on a per-user local server
// (a Unix domain socket, or a named pipe on Windows); a later copy finds it there, asks it to come
// to the front and ends without showing a window.
//
//   SingleInstance instance;
//   if (!instance.TryBecomePrimary() && instance.ActivateRunningInstance()) return 0;
//   connect(&instance, &SingleInstance::activationRequested, ...);  // BringToFront(main window)
class SingleInstance final : public QObject {
  Q_OBJECT

 public:
  explicit SingleInstance(QString serverName = DefaultServerName(), QObject* parent = nullptr);
  ~SingleInstance() override;

  // The server name of the current user: the application title and a digest of the user's name
  // and home folder, so that two users of one machine never reach each other's copy. Outside
  // Windows the server and its start lock live in a folder that belongs to the user and that
  // nobody else may enter: the runtime folder (XDG_RUNTIME_DIR), else "orvanta-<uid>" in the
  // temporary folder, else the same in the user's cache folder, each used only when it is such a
  // folder. Empty when there is none: the copy then starts without looking for another.
  static QString DefaultServerName();

  // True when no other copy answers on the server name: this copy then listens for activation
  // requests. A server left behind by a copy that crashed is removed first. When the server
  // cannot be opened (or there is no server name) this copy still counts as the first one; it
  // only cannot be found later.
  // False when another copy is running.
  bool TryBecomePrimary();

  // Asks the running copy to restore and activate its main window and waits for its
  // acknowledgement; true when the running copy confirmed the request.
  bool ActivateRunningInstance();

  bool isListening() const;
  QString serverName() const { return serverName_; }

 signals:
  // Another copy asked this one to come to the front.
  void activationRequested();

 private:
  bool AnotherCopyAnswers() const;
  void OnNewConnection();
  void OnRequestData(QLocalSocket* socket);

  QString serverName_;
  QLocalServer* server_ = nullptr;
};

// Restores `window` if it is minimised (keeping it maximised if it was), raises it and asks the
// window system to activate it. A window system that refuses is left alone.
void BringToFront(QWidget* window);

}  // namespace orvanta::app
