#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <memory>

#include "app/about/about_dialog.h"
#include "app/pictures/pictures.h"
#include "app/platform/build_info.h"
#include "platform_fakes.h"

using orvanta::app::AboutDialog;
using orvanta::app::AboutServices;
using orvanta::app::MessageIcon;
using orvanta::app::ProjectContactAddress;
using orvanta::app::ShowAboutFromBanner;
using orvanta::app::VersionText;
using orvanta::app::testing::FakeUrlOpener;
using orvanta::app::testing::IsTopmost;
using orvanta::app::testing::RecordingMessageBox;
using orvanta::app::testing::RecordingTopmost;
namespace build_info = orvanta::app::build_info;

namespace {

// The dialogs under test show this address; the build's own may be empty.
const QString kAddress = QStringLiteral("checks@orvanta.test");

// A shown main window, the services the dialog calls, and its stay-on-top flag.
struct Fixture {
  Fixture() {
    main.setGeometry(50, 50, 600, 500);
    main.show();
  }

  std::unique_ptr<AboutDialog> MakeDialog(const QString& address = kAddress) {
    return std::make_unique<AboutDialog>(
        &main, [this] { return stayOnTop; }, Services(), address);
  }

  AboutServices Services() { return AboutServices{topmost, opener, messages}; }

  QWidget main;
  bool stayOnTop = false;
  RecordingTopmost topmost;
  FakeUrlOpener opener;
  RecordingMessageBox messages;
};

template <typename T = QLabel>
T* Control(const AboutDialog& dialog, const char* name) {
  T* control = dialog.findChild<T*>(QString::fromLatin1(name));
  if (control == nullptr) qFatal("no control %s", name);
  return control;
}

enum class CloseBy { OkButton, CloseBox, Escape };

}  // namespace

Q_DECLARE_METATYPE(CloseBy)

class AboutDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void versionText_data() {
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<QString>("expected");
    QTest::newRow("1.0") << 1 << 0 << QStringLiteral("Version 1.0");
    QTest::newRow("minor not padded") << 2 << 15 << QStringLiteral("Version 2.15");
    QTest::newRow("two-digit major") << 10 << 3 << QStringLiteral("Version 10.3");
  }

  void versionText() {
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(QString, expected);
    QCOMPARE(VersionText(major, minor), expected);
  }

  void texts() {
    Fixture f;
    const auto dialog = f.MakeDialog();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("About  "));
    QCOMPARE(Control(*dialog, "titleLabel")->text(), QStringLiteral("Orvanta"));
    QCOMPARE(Control(*dialog, "titleShadow")->text(), QStringLiteral("Orvanta"));
    QCOMPARE(Control(*dialog, "versionLabel")->text(),
             VersionText(build_info::kVersionMajor, build_info::kVersionMinor));
    QCOMPARE(Control(*dialog, "descriptionLabel")->text(),
             QString::fromUtf8(build_info::kDescription));
    QVERIFY(!Control(*dialog, "descriptionLabel")->text().isEmpty());
    QCOMPARE(Control(*dialog, "descriptionShadow")->text(),
             Control(*dialog, "descriptionLabel")->text());
    QCOMPARE(Control(*dialog, "contactCaption")->text(),
             QStringLiteral("Please send your comments to:"));
    QCOMPARE(Control(*dialog, "contactLink")->text(), kAddress);
    QVERIFY(!kAddress.isEmpty());
    QVERIFY(Control(*dialog, "noticeLabel")->text().contains(QStringLiteral("warranty")));
    QCOMPARE(Control<QPushButton>(*dialog, "okButton")->text(), QStringLiteral("OK"));
  }

  void fixedDialogOwnedByTheMainWindow() {
    Fixture f;
    const auto dialog = f.MakeDialog();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QCOMPARE(dialog->size(), QSize(442, 337));
    QCOMPARE(dialog->minimumSize(), QSize(442, 337));
    QCOMPARE(dialog->maximumSize(), QSize(442, 337));
    QVERIFY(dialog->isWindow());
    QCOMPARE(dialog->windowType(), Qt::Dialog);
    QVERIFY(!dialog->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!dialog->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(dialog->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // Owned by the main window, so the dialog has no task-bar entry of its own.
    QCOMPARE(dialog->parentWidget(), &f.main);
  }

  // Every control sits on its design rectangle (twips / 15); a text longer than its rectangle
  // widens the label away from its alignment edge but is never clipped or pushed out of the
  // dialog.
  void controlsSitOnTheirDesignRectangles_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("design");
    QTest::newRow("titleLabel") << "titleLabel" << QRect(8, 8, 426, 82);
    QTest::newRow("titleShadow") << "titleShadow" << QRect(16, 16, 418, 120);
    QTest::newRow("versionLabel") << "versionLabel" << QRect(389, 89, 45, 14);
    QTest::newRow("descriptionLabel") << "descriptionLabel" << QRect(9, 177, 61, 14);
    QTest::newRow("descriptionShadow") << "descriptionShadow" << QRect(12, 180, 61, 14);
    QTest::newRow("contactCaption") << "contactCaption" << QRect(9, 251, 150, 13);
    QTest::newRow("contactLink") << "contactLink" << QRect(169, 251, 131, 13);
    QTest::newRow("noticeLabel") << "noticeLabel" << QRect(8, 276, 337, 52);
  }

  void controlsSitOnTheirDesignRectangles() {
    QFETCH(QString, name);
    QFETCH(QRect, design);
    Fixture f;
    const auto dialog = f.MakeDialog();
    const QLabel* label = Control(*dialog, name.toLatin1().constData());
    const QRect rect = label->geometry();

    QVERIFY2(rect.contains(design), qPrintable(name));
    QVERIFY(dialog->rect().contains(rect));
    if (label->alignment().testFlag(Qt::AlignRight)) {
      QCOMPARE(rect.right(), design.right());
    } else if (!label->alignment().testFlag(Qt::AlignHCenter)) {
      QCOMPARE(rect.left(), design.left());
    }
    QCOMPARE(rect.top(), design.top());

    const QFontMetrics metrics(label->font());
    if (label->wordWrap()) {
      QVERIFY(label->heightForWidth(rect.width()) <= rect.height());
    } else {
      QVERIFY(metrics.horizontalAdvance(label->text()) <= rect.width());
      QVERIFY(metrics.height() <= rect.height());
    }
  }

  void ruleAndButtonSitOnTheirDesignRectangles() {
    Fixture f;
    const auto dialog = f.MakeDialog();
    QCOMPARE(Control<QFrame>(*dialog, "separatorLine")->geometry(), QRect(3, 271, 436, 1));
    QCOMPARE(Control<QFrame>(*dialog, "separatorLine")->palette().color(QPalette::Window),
             QColor(Qt::white));
    QCOMPARE(Control<QPushButton>(*dialog, "okButton")->geometry(), QRect(353, 305, 84, 27));
  }

  void fontsAndColours_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("face");
    const QString verdana = QStringLiteral("Verdana");
    const QString tahoma = QStringLiteral("Tahoma");
    QTest::newRow("titleLabel") << "titleLabel" << 21.75 << true << false << QColor(Qt::white)
                                << verdana;
    QTest::newRow("titleShadow") << "titleShadow" << 21.75 << true << false << QColor(Qt::black)
                                 << verdana;
    QTest::newRow("versionLabel") << "versionLabel" << 9.0 << true << false << QColor(90, 150, 255)
                                  << tahoma;
    QTest::newRow("descriptionLabel")
        << "descriptionLabel" << 9.0 << true << false << QColor(Qt::white) << tahoma;
    QTest::newRow("descriptionShadow")
        << "descriptionShadow" << 9.0 << true << false << QColor(Qt::black) << tahoma;
    QTest::newRow("contactCaption")
        << "contactCaption" << 8.25 << false << false << QColor(Qt::red) << tahoma;
    QTest::newRow("contactLink") << "contactLink" << 8.25 << false << true << QColor(90, 150, 255)
                                 << tahoma;
    QTest::newRow("noticeLabel") << "noticeLabel" << 8.25 << false << false << QColor(Qt::white)
                                 << tahoma;
  }

  void fontsAndColours() {
    QFETCH(QString, name);
    QFETCH(qreal, points);
    QFETCH(bool, bold);
    QFETCH(bool, underline);
    QFETCH(QColor, colour);
    QFETCH(QString, face);
    Fixture f;
    const auto dialog = f.MakeDialog();
    const QLabel* label = Control(*dialog, name.toLatin1().constData());
    QCOMPARE(label->font().pointSizeF(), points);
    QCOMPARE(label->font().bold(), bold);
    QCOMPARE(label->font().underline(), underline);
    QCOMPARE(label->palette().color(QPalette::WindowText), colour);
    QCOMPARE(label->font().families().value(0), face);
    // Where the design face is missing, one of the named free faces stands in, not whatever
    // the system picks.
    const QString used = QFontInfo(label->font()).family();
    QVERIFY2(label->font().families().contains(used), qPrintable(used));
  }

  // The shadows lie below the texts they shade, offset right and down.
  void shadowsLieBelowTheirTexts() {
    Fixture f;
    const auto dialog = f.MakeDialog();
    const QObjectList order = dialog->children();
    const auto below = [&](const char* shade, const char* text) {
      return order.indexOf(Control(*dialog, shade)) < order.indexOf(Control(*dialog, text));
    };
    QVERIFY(below("titleShadow", "titleLabel"));
    QVERIFY(below("descriptionShadow", "descriptionLabel"));
    QCOMPARE(Control(*dialog, "titleShadow")->pos() - Control(*dialog, "titleLabel")->pos(),
             QPoint(8, 8));
    QCOMPARE(
        Control(*dialog, "descriptionShadow")->pos() - Control(*dialog, "descriptionLabel")->pos(),
        QPoint(3, 3));
  }

  // The background picture is drawn unscaled from the top-left corner.
  void backgroundIsDrawnUnscaled() {
    Fixture f;
    const auto dialog = f.MakeDialog();
    const QImage shown = dialog->grab().toImage();
    const QImage background = orvanta::app::AboutBackground(QSize(442, 337)).toImage();
    for (const QPoint point : {QPoint(1, 1), QPoint(440, 150), QPoint(2, 335), QPoint(300, 240)}) {
      QCOMPARE(shown.pixelColor(point), background.pixelColor(point));
    }
  }

  void linkShowsAPointingHand() {
    Fixture f;
    const auto dialog = f.MakeDialog();
    QCOMPARE(Control(*dialog, "contactLink")->cursor().shape(), Qt::PointingHandCursor);
  }

  // Every way of closing puts the main window's stay-on-top state back, as it stands then.
  void closingAppliesStayOnTop_data() {
    QTest::addColumn<CloseBy>("way");
    QTest::addColumn<bool>("stayOnTop");
    QTest::newRow("OK, on top") << CloseBy::OkButton << true;
    QTest::newRow("OK, not on top") << CloseBy::OkButton << false;
    QTest::newRow("close box, on top") << CloseBy::CloseBox << true;
    QTest::newRow("close box, not on top") << CloseBy::CloseBox << false;
    QTest::newRow("Escape, on top") << CloseBy::Escape << true;
  }

  void closingAppliesStayOnTop() {
    QFETCH(CloseBy, way);
    QFETCH(bool, stayOnTop);
    Fixture f;
    f.stayOnTop = !stayOnTop;  // the flag is read when the dialog closes, not when it opens
    const auto dialog = f.MakeDialog();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    f.stayOnTop = stayOnTop;

    switch (way) {
      case CloseBy::OkButton:
        QTest::mouseClick(Control<QPushButton>(*dialog, "okButton"), Qt::LeftButton);
        break;
      case CloseBy::CloseBox:
        QVERIFY(dialog->close());
        break;
      case CloseBy::Escape:
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        break;
    }

    QVERIFY(!dialog->isVisible());
    QCOMPARE(f.topmost.calls.size(), 1);
    QCOMPARE(f.topmost.calls.front().window, &f.main);
    QCOMPARE(f.topmost.calls.front().onTop, stayOnTop);
    QCOMPARE(IsTopmost(f.main), stayOnTop);
  }

  // The banner lifts the main window out of the topmost band, shows the dialog modally while it
  // is out, and returns once the dialog has closed and put the state back.
  void bannerClickShowsTheDialogModally_data() {
    QTest::addColumn<bool>("stayOnTop");
    QTest::newRow("on top") << true;
    QTest::newRow("not on top") << false;
  }

  void bannerClickShowsTheDialogModally() {
    QFETCH(bool, stayOnTop);
    Fixture f;
    f.stayOnTop = stayOnTop;
    f.topmost.SetAlwaysOnTop(&f.main, stayOnTop);
    f.topmost.calls.clear();

    bool seen = false;
    bool modal = false;
    bool mainOnTopMeanwhile = true;
    QTimer::singleShot(0, &f.main, [&] {
      if (auto* dialog = f.main.findChild<AboutDialog*>()) {
        seen = dialog->isVisible();
        modal = QApplication::activeModalWidget() == dialog;
        mainOnTopMeanwhile = IsTopmost(f.main);
        dialog->close();
      }
    });
    ShowAboutFromBanner(
        &f.main, [&f] { return f.stayOnTop; }, f.Services());

    QVERIFY(seen);
    QVERIFY(modal);
    QVERIFY(!mainOnTopMeanwhile);
    QCOMPARE(f.topmost.Requests(), (QList<bool>{false, stayOnTop}));
    QCOMPARE(IsTopmost(f.main), stayOnTop);
    QVERIFY(f.main.findChild<AboutDialog*>() == nullptr);
  }

  void mailLinkOpensTheMailProgram() {
    Fixture f;
    const auto dialog = f.MakeDialog();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));

    QTest::mouseClick(Control(*dialog, "contactCaption"), Qt::LeftButton);
    QVERIFY(f.opener.opened.isEmpty());

    QTest::mouseClick(Control(*dialog, "contactLink"), Qt::LeftButton);
    QCOMPARE(f.opener.opened, QList<QUrl>{QUrl(QStringLiteral("mailto:") + kAddress)});
    QVERIFY(f.messages.shown.isEmpty());
    QVERIFY(dialog->isVisible());
  }

  // A build without an address shows no contact line and no placeholder, and nothing to click.
  void noAddressNoContactLine() {
    Fixture f;
    const auto dialog = f.MakeDialog(QString());
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QVERIFY(!Control(*dialog, "contactCaption")->isVisible());
    QVERIFY(!Control(*dialog, "contactLink")->isVisible());
    QVERIFY(Control(*dialog, "contactLink")->text().isEmpty());
    QVERIFY(Control(*dialog, "noticeLabel")->isVisible());

    QTest::mouseClick(dialog.get(), Qt::LeftButton, {}, QPoint(200, 257));
    QVERIFY(f.opener.opened.isEmpty());
    QVERIFY(f.messages.shown.isEmpty());
  }

  // A build with an address shows it as the link.
  void theBuildsAddressIsTheDefault() {
    Fixture f;
    const auto dialog = std::make_unique<AboutDialog>(
        &f.main, [] { return false; }, f.Services());
    QCOMPARE(Control(*dialog, "contactLink")->text(), ProjectContactAddress());
    QCOMPARE(Control(*dialog, "contactLink")->isVisibleTo(dialog.get()),
             !ProjectContactAddress().isEmpty());
  }

  // When the request cannot be issued, one information box with the exact text.
  void mailRequestThatCannotBeIssuedIsReported() {
    Fixture f;
    f.opener.result = false;
    const auto dialog = f.MakeDialog();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));

    QTest::mouseClick(Control(*dialog, "contactLink"), Qt::LeftButton);
    QCOMPARE(f.opener.opened.size(), 1);
    QCOMPARE(f.messages.shown.size(), 1);
    const RecordingMessageBox::Shown& shown = f.messages.shown.front();
    QCOMPARE(shown.title, QStringLiteral("E-Mail the Author..."));
    QCOMPARE(shown.text, QStringLiteral("Error contacting mailto:") + kAddress +
                             QStringLiteral(" please try again later."));
    QCOMPARE(shown.icon, MessageIcon::Information);
    QCOMPARE(shown.parent, dialog.get());
    QVERIFY(dialog->isVisible());
  }
};

QTEST_MAIN(AboutDialogTest)
#include "about_dialog_test.moc"
