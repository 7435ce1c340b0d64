#include <QTest>

#include "app/window/tool_window_place.h"

namespace orvanta::app {

// Where the tool windows (design panel, group editor, larger view) open beside the main window:
// right of it when the screen has room, never beyond the screen's available area.
class ToolWindowPlaceTest : public QObject {
  Q_OBJECT

 private slots:
  void placesBesideTheWindowWithinTheScreen_data() {
    QTest::addColumn<QRect>("owner");
    QTest::addColumn<QSize>("tool");
    QTest::addColumn<int>("noRoom");
    QTest::addColumn<QPoint>("expected");
    const int overlap = static_cast<int>(NoRoomRight::Overlap);
    const int left = static_cast<int>(NoRoomRight::Left);
    // The screen: 1280 × 1024 from (0, 0); the window 525 × 629.
    QTest::newRow("room on the right") << QRect(100, 50, 525, 629) << QSize(400, 300) << overlap
                                       << QPoint(100 + 525 - 1 + kToolWindowGap, 50);
    QTest::newRow("room on the right, left rule")
        << QRect(100, 50, 525, 629) << QSize(400, 300) << left << QPoint(632, 50);
    QTest::newRow("no room: over the window")
        << QRect(600, 50, 525, 629) << QSize(400, 300) << overlap << QPoint(1279 - 400, 50);
    QTest::newRow("no room: left of the window")
        << QRect(600, 50, 525, 629) << QSize(400, 300) << left << QPoint(600 - 8 - 400, 50);
    QTest::newRow("no room either side: the screen's left edge")
        << QRect(300, 50, 525, 629) << QSize(600, 300) << left << QPoint(0, 50);
    QTest::newRow("too low: moved up")
        << QRect(100, 900, 525, 629) << QSize(400, 300) << overlap << QPoint(632, 1023 - 300);
    QTest::newRow("taller than the screen: its top")
        << QRect(100, 200, 525, 629) << QSize(400, 1100) << left << QPoint(632, 0);
  }

  void placesBesideTheWindowWithinTheScreen() {
    QFETCH(QRect, owner);
    QFETCH(QSize, tool);
    QFETCH(int, noRoom);
    QFETCH(QPoint, expected);
    const QRect area(0, 0, 1280, 1024);
    const QPoint at = ToolWindowPosition(owner, tool, area, static_cast<NoRoomRight>(noRoom));
    QCOMPARE(at, expected);
    // Whatever the rule, the tool window's top left corner is on the screen.
    QVERIFY(area.contains(at));
  }
};

}  // namespace orvanta::app

QTEST_MAIN(orvanta::app::ToolWindowPlaceTest)
#include "tool_window_place_test.moc"
