#include "app/about/about_frm.h"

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

AboutFrm::AboutFrm(QWidget* mainWindow, std::function<bool()> stayOnTop, AboutServices services)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      mainWindow_(mainWindow),
      stayOnTop_(std::move(stayOnTop)),
      services_(services),
      background_(AboutBackground(kClientSize)) {
  setObjectName(QStringLiteral("AboutFrm"));
  setFixedSize(kClientSize);

  // The shadows first, so that the texts they shade lie above them.
  lblTitleShade = MakeLabel(this, "lblTitleShade", DesignRect(240, 240, 6270, 1800),
                            VerdanaFont(21.75, true), Qt::black, Qt::AlignHCenter);
  lblTitle = MakeLabel(this, "lblTitle", DesignRect(120, 120, 6390, 1230), VerdanaFont(21.75, true),
                       Qt::white, Qt::AlignHCenter);
  lblVersion = MakeLabel(this, "lblVersion", DesignRect(5835, 1335, 675, 210), TahomaFont(9, true),
                         kReadableBlue, Qt::AlignRight);
  lblDescriptionShade = MakeLabel(this, "lblDescriptionShade", DesignRect(180, 2700, 915, 210),
                                  TahomaFont(9, true), Qt::black, Qt::AlignLeft);
  lblDescription = MakeLabel(this, "lblDescription", DesignRect(135, 2655, 915, 210),
                             TahomaFont(9, true), Qt::white, Qt::AlignLeft);
  Label1 = MakeLabel(this, "Label1", DesignRect(135, 3765, 2250, 195), TahomaFont(8.25, false),
                     Qt::red, Qt::AlignLeft);
  Label1->setText(QStringLiteral("Please send your comments to:"));
  MyEmailAdd = MakeLabel(this, "MyEmailAdd", DesignRect(2535, 3765, 1965, 195),
                         TahomaFont(8.25, false, true), kReadableBlue, Qt::AlignLeft);
  MyEmailAdd->setText(QString::fromUtf8(build_info::kContactAddress));
  MyEmailAdd->setCursor(Qt::PointingHandCursor);
  MyEmailAdd->installEventFilter(this);

  Line1 = new QFrame(this);
  Line1->setObjectName(QStringLiteral("Line1"));
  Line1->setFrameShape(QFrame::NoFrame);
  Line1->setGeometry(QRect(QPoint(Pixels(45), Pixels(4062)), QPoint(Pixels(6570), Pixels(4062))));
  Line1->setAutoFillBackground(true);
  QPalette linePalette = Line1->palette();
  linePalette.setColor(QPalette::Window, Qt::white);
  Line1->setPalette(linePalette);

  lblDisclaimer = MakeLabel(this, "lblDisclaimer", DesignRect(120, 4140, 5055, 780),
                            TahomaFont(8.25, false), Qt::white, Qt::AlignLeft);
  lblDisclaimer->setWordWrap(true);

  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setGeometry(DesignRect(5295, 4575, 1260, 405));
  cmdOK->setDefault(true);
  connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

  LoadTexts();
  FitLabels();
}

void AboutFrm::LoadTexts() {
  setWindowTitle(QStringLiteral("About  "));
  const QString title = QString::fromUtf8(build_info::kApplicationTitle);
  lblTitle->setText(title);
  lblTitleShade->setText(title);
  lblVersion->setText(VersionText(build_info::kVersionMajor, build_info::kVersionMinor));
  lblDescription->setText(QString::fromUtf8(build_info::kDescription));
  lblDescriptionShade->setText(lblDescription->text());
  lblDisclaimer->setText(QString::fromUtf8(kNotice));
}

void AboutFrm::FitLabels() {
  const QRect client(QPoint(0, 0), kClientSize);
  for (QLabel* label : {lblTitleShade, lblTitle, lblVersion, lblDescriptionShade, lblDescription,
                        Label1, MyEmailAdd, lblDisclaimer}) {
    FitLabel(label, client);
  }
}

void AboutFrm::done(int result) {
  // Closing is never refused; on the way out the main window gets its stay-on-top state back.
  if (mainWindow_ != nullptr) {
    services_.topmost.SetAlwaysOnTop(mainWindow_, stayOnTop_ ? stayOnTop_() : false);
  }
  QDialog::done(result);
}

void AboutFrm::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.drawPixmap(0, 0, background_);
}

bool AboutFrm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == MyEmailAdd && event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton &&
        MyEmailAdd->rect().contains(mouse->position().toPoint())) {
      ContactAuthor();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void AboutFrm::ContactAuthor() {
  const QString link = QStringLiteral("mailto:") + QString::fromUtf8(build_info::kContactAddress);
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
  AboutFrm dialog(mainWindow, std::move(stayOnTop), services);
  dialog.exec();
}

}  // namespace orvanta::app
