#include "app/about/about_dialog.h"

#include <QColor>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <utility>

#include "app/pictures/pictures.h"
#include "app/platform/build_info.h"
#include "app/platform/message_box.h"
#include "app/platform/url_opener.h"
#include "app/platform/window_topmost.h"

namespace orvanta::app {
namespace {

// Pure blue all but vanishes on the dark background; this blue keeps the version and the link
// legible.
const QColor kReadableBlue(90, 150, 255);

constexpr QSize kClientSize(442, 337);

// The layout is designed in twips; 15 twips are one pixel at 96 dots per inch.
constexpr int Pixels(int twips) {
  return (twips + 7) / 15;
}

QRect DesignRect(int left, int top, int width, int height) {
  return QRect(Pixels(left), Pixels(top), Pixels(width), Pixels(height));
}

const char kNotice[] =
    "Results must be checked by a qualified structural engineer before they are used. This "
    "program is provided as is, without warranty of any kind, express or implied.";

// Verdana and Tahoma where installed; elsewhere the nearest free faces: DejaVu Sans has
// Verdana's proportions, Liberation Sans is about as narrow as Tahoma.
QFont VerdanaFont(qreal points, bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"),
                    QStringLiteral("Liberation Sans")});
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

QFont TahomaFont(qreal points, bool bold, bool underline = false) {
  QFont font;
  font.setFamilies(
      {QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setUnderline(underline);
  return font;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& rect, const QFont& font,
                  const QColor& colour, Qt::Alignment alignment) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  label->setGeometry(rect);
  label->setFont(font);
  label->setAlignment(alignment | Qt::AlignTop);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

// A label's text is never clipped: where it is longer than the design rectangle, the label grows
// away from its alignment edge (to the right, to the left, or both ways when centred), stays
// inside the client area, and wraps onto more lines only when the client area is too narrow.
void FitLabel(QLabel* label, const QRect& client) {
  QRect rect = label->geometry();
  const QFontMetrics metrics(label->font());
  if (!label->wordWrap()) {
    const int needed = metrics.horizontalAdvance(label->text()) + 1;
    const int extra = needed - rect.width();
    if (extra > 0) {
      const Qt::Alignment alignment = label->alignment();
      if (alignment.testFlag(Qt::AlignRight)) {
        rect.setLeft(rect.left() - extra);
      } else if (alignment.testFlag(Qt::AlignHCenter)) {
        rect.setLeft(rect.left() - extra / 2);
        rect.setRight(rect.right() + extra - extra / 2);
      } else {
        rect.setRight(rect.right() + extra);
      }
      if (rect.left() < client.left()) rect.moveLeft(client.left());
      if (rect.right() > client.right()) rect.moveRight(client.right());
      rect = rect.intersected(client);
      if (rect.width() < needed) label->setWordWrap(true);
    }
  }
  const int neededHeight =
      label->wordWrap() ? label->heightForWidth(rect.width()) : metrics.height();
  if (neededHeight > rect.height()) {
    rect.setHeight(std::min(neededHeight, client.bottom() + 1 - rect.top()));
  }
  label->setGeometry(rect);
}

}  // namespace

QString VersionText(int major, int minor) {
  return QStringLiteral("Version ") + QString::number(major) + u'.' + QString::number(minor);
}

QString ProjectContactAddress() { return QString::fromUtf8(build_info::kContactAddress).trimmed(); }

AboutDialog::AboutDialog(QWidget* mainWindow, std::function<bool()> stayOnTop,
                         AboutServices services, QString contactAddress)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      mainWindow_(mainWindow),
      contactAddress_(std::move(contactAddress)),
      stayOnTop_(std::move(stayOnTop)),
      services_(services),
      background_(AboutBackground(kClientSize)) {
  setObjectName(QStringLiteral("aboutDialog"));
  setFixedSize(kClientSize);

  // The shadows first, so that the texts they shade lie above them.
  titleShadow_ = MakeLabel(this, "titleShadow", DesignRect(240, 240, 6270, 1800),
                           VerdanaFont(21.75, true), Qt::black, Qt::AlignHCenter);
  titleLabel_ = MakeLabel(this, "titleLabel", DesignRect(120, 120, 6390, 1230),
                          VerdanaFont(21.75, true), Qt::white, Qt::AlignHCenter);
  versionLabel_ = MakeLabel(this, "versionLabel", DesignRect(5835, 1335, 675, 210),
                            TahomaFont(9, true), kReadableBlue, Qt::AlignRight);
  descriptionShadow_ = MakeLabel(this, "descriptionShadow", DesignRect(180, 2700, 915, 210),
                                 TahomaFont(9, true), Qt::black, Qt::AlignLeft);
  descriptionLabel_ = MakeLabel(this, "descriptionLabel", DesignRect(135, 2655, 915, 210),
                                TahomaFont(9, true), Qt::white, Qt::AlignLeft);
  contactCaption_ = MakeLabel(this, "contactCaption", DesignRect(135, 3765, 2250, 195),
                              TahomaFont(8.25, false), Qt::red, Qt::AlignLeft);
  contactCaption_->setText(QStringLiteral("Please send your comments to:"));
  contactLink_ = MakeLabel(this, "contactLink", DesignRect(2535, 3765, 1965, 195),
                           TahomaFont(8.25, false, true), kReadableBlue, Qt::AlignLeft);
  contactLink_->setText(contactAddress_);
  contactLink_->setCursor(Qt::PointingHandCursor);
  contactLink_->installEventFilter(this);
  // Without an address there is nobody to write to: the contact line is left out.
  if (contactAddress_.isEmpty()) {
    contactCaption_->hide();
    contactLink_->hide();
  }

  separatorLine_ = new QFrame(this);
  separatorLine_->setObjectName(QStringLiteral("separatorLine"));
  separatorLine_->setFrameShape(QFrame::NoFrame);
  separatorLine_->setGeometry(
      QRect(QPoint(Pixels(45), Pixels(4062)), QPoint(Pixels(6570), Pixels(4062))));
  separatorLine_->setAutoFillBackground(true);
  QPalette linePalette = separatorLine_->palette();
  linePalette.setColor(QPalette::Window, Qt::white);
  separatorLine_->setPalette(linePalette);

  noticeLabel_ = MakeLabel(this, "noticeLabel", DesignRect(120, 4140, 5055, 780),
                           TahomaFont(8.25, false), Qt::white, Qt::AlignLeft);
  noticeLabel_->setWordWrap(true);

  okButton_ = new QPushButton(QStringLiteral("OK"), this);
  okButton_->setObjectName(QStringLiteral("okButton"));
  okButton_->setGeometry(DesignRect(5295, 4575, 1260, 405));
  okButton_->setDefault(true);
  connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);

  LoadTexts();
  FitLabels();
}

void AboutDialog::LoadTexts() {
  setWindowTitle(QStringLiteral("About  "));
  const QString title = QString::fromUtf8(build_info::kApplicationTitle);
  titleLabel_->setText(title);
  titleShadow_->setText(title);
  versionLabel_->setText(VersionText(build_info::kVersionMajor, build_info::kVersionMinor));
  descriptionLabel_->setText(QString::fromUtf8(build_info::kDescription));
  descriptionShadow_->setText(descriptionLabel_->text());
  noticeLabel_->setText(QString::fromUtf8(kNotice));
}

void AboutDialog::FitLabels() {
  const QRect client(QPoint(0, 0), kClientSize);
  for (QLabel* label : {titleShadow_, titleLabel_, versionLabel_, descriptionShadow_,
                        descriptionLabel_, contactCaption_, contactLink_, noticeLabel_}) {
    FitLabel(label, client);
  }
}

void AboutDialog::done(int result) {
  // Closing is never refused; on the way out the main window gets its stay-on-top state back.
  if (mainWindow_ != nullptr) {
    services_.topmost.SetAlwaysOnTop(mainWindow_, stayOnTop_ ? stayOnTop_() : false);
  }
  QDialog::done(result);
}

void AboutDialog::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.drawPixmap(0, 0, background_);
}

bool AboutDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == contactLink_ && event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton &&
        contactLink_->rect().contains(mouse->position().toPoint())) {
      ContactAuthor();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void AboutDialog::ContactAuthor() {
  if (contactAddress_.isEmpty()) return;
  const QString link = QStringLiteral("mailto:") + contactAddress_;
  if (!services_.urlOpener.OpenUrl(QUrl(link))) {
    services_.messages.Show(
        this,
        QStringLiteral("Error contacting ") + link + QStringLiteral(" please try again later."),
        QStringLiteral("E-Mail the Author..."), MessageIcon::Information);
  }
}

void ShowAboutFromBanner(QWidget* mainWindow, std::function<bool()> stayOnTop,
                         AboutServices services) {
  services.topmost.SetAlwaysOnTop(mainWindow, false);
  AboutDialog dialog(mainWindow, std::move(stayOnTop), services);
  dialog.exec();
}

}  // namespace orvanta::app
