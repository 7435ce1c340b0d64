#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest>

#include "app/platform/window_topmost.h"

using orvanta::app::SetAlwaysOnTop;

namespace {

// Counts the show and hide events of a window: changing the stay-on-top hint must not re-show it.
class ShowHideCounter final : public QObject {
 public:
  int shows = 0;
  int hides = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) ++shows;
    if (event->type() == QEvent::Hide) ++hides;
    return QObject::eventFilter(watched, event);
  }
};

bool HandleIsTopmost(const QWidget& window) {
  return window.windowHandle() != nullptr &&
         window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
}

}  // namespace

class WindowTopmostTest : public QObject {
  Q_OBJECT

 private slots:
  // Set before the window is first shown (as at start-up), the hint is taken up by the native
  // window, and the window appears where an identical window without the hint appears.
  void hintSetBeforeTheFirstShowIsTakenUp() {
    QWidget window;
    QWidget plain;
    window.setGeometry(100, 120, 300, 200);
    plain.setGeometry(100, 120, 300, 200);
    QCOMPARE(SetAlwaysOnTop(&window, true), 1);
    QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!window.isVisible());

    window.show();
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    QVERIFY(HandleIsTopmost(window));
    QCOMPARE(window.geometry(), plain.geometry());
    QCOMPARE(window.frameGeometry(), plain.frameGeometry());
  }

  // The shown window goes into the topmost band and out of it in place: not hidden, not moved,
  // not resized, on the widget and on its native window alike.
  void visibleWindowChangesBandInPlace() {
    QWidget window;
    window.setGeometry(140, 90, 320, 240);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect before = window.geometry();
    const QRect nativeBefore = window.windowHandle()->geometry();
    ShowHideCounter counter;
    window.installEventFilter(&counter);

    QCOMPARE(SetAlwaysOnTop(&window, true), 1);
    QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(HandleIsTopmost(window));
    QVERIFY(window.isVisible());
    QCOMPARE(window.geometry(), before);
    QCOMPARE(window.windowHandle()->geometry(), nativeBefore);

    QCOMPARE(SetAlwaysOnTop(&window, true), 1);  // already on top: nothing changes

    QCOMPARE(SetAlwaysOnTop(&window, false), 0);
    QVERIFY(!window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!HandleIsTopmost(window));
    QVERIFY(window.isVisible());
    QCOMPARE(window.geometry(), before);
    QCOMPARE(window.windowHandle()->geometry(), nativeBefore);

    QCOMPARE(counter.shows, 0);
    QCOMPARE(counter.hides, 0);
  }

  void otherFlagsAreKept() {
    QWidget window(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                                Qt::WindowCloseButtonHint);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const Qt::WindowFlags before = window.windowFlags();
    SetAlwaysOnTop(&window, true);
    QCOMPARE(window.windowFlags(), before | Qt::WindowStaysOnTopHint);
    SetAlwaysOnTop(&window, false);
    QCOMPARE(window.windowFlags(), before);
  }

  void childWidgetActsOnItsWindow() {
    QWidget window;
    auto* child = new QWidget(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(SetAlwaysOnTop(child, true), 1);
    QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!child->isWindow());
  }

  void noWindowIsIgnored() {
    QCOMPARE(SetAlwaysOnTop(nullptr, true), 0);
    QCOMPARE(SetAlwaysOnTop(nullptr, false), 0);
  }
};

QTEST_MAIN(WindowTopmostTest)
#include "window_topmost_test.moc"
