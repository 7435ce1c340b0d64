#pragma once

#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <functional>

class QEvent;
class QFrame;
class QLabel;
class QPaintEvent;
class QPushButton;

namespace orvanta::app {

class MessageBoxService;
class UrlOpener;
class WindowTopmost;

// The services the About dialog calls.
struct AboutServices {
  WindowTopmost& topmost;
  UrlOpener& urlOpener;
  MessageBoxService& messages;
};

// "Version " followed by the major and minor numbers as plain integers: 2 and 15 give
// "Version 2.15".
QString VersionText(int major, int minor);

// The address the project was built with (ORVANTA_CONTACT_ADDRESS); empty when none was set.
QString ProjectContactAddress();

// The About dialog: title, version, description, the contact address as a mail link and a notice
// over the background picture, 442 × 337 pixels, fixed, without minimise and maximise buttons.
//
// It belongs to the main window (no task-bar entry of its own). Whenever it closes, by its OK
// button, the close box or Escape, it puts the main window back into the topmost band if
// `stayOnTop` says so at that moment, or out of it.
class AboutDialog final : public QDialog {
  Q_OBJECT

 public:
  // `contactAddress` is shown as a mail link; when it is empty, the contact line is not shown at
  // all (no placeholder address).
  AboutDialog(QWidget* mainWindow, std::function<bool()> stayOnTop, AboutServices services,
              QString contactAddress = ProjectContactAddress());

  void done(int result) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LoadTexts();
  void FitLabels();
  void ContactAuthor();

  // The controls, named by their roles; findChild() finds them by the same names without the
  // underscore.
  QLabel* titleLabel_ = nullptr;
  QLabel* titleShadow_ = nullptr;
  QLabel* versionLabel_ = nullptr;
  QLabel* descriptionLabel_ = nullptr;
  QLabel* descriptionShadow_ = nullptr;
  QLabel* contactCaption_ = nullptr;
  QLabel* contactLink_ = nullptr;
  QFrame* separatorLine_ = nullptr;
  QLabel* noticeLabel_ = nullptr;
  QPushButton* okButton_ = nullptr;

  QPointer<QWidget> mainWindow_;
  QString contactAddress_;
  std::function<bool()> stayOnTop_;
  AboutServices services_;
  QPixmap background_;
};

// The banner's click: takes the main window out of the topmost band, so that the dialog cannot
// open behind it, then shows the About dialog modally and returns when it has closed.
void ShowAboutFromBanner(QWidget* mainWindow, std::function<bool()> stayOnTop,
                         AboutServices services);

}  // namespace orvanta::app
