#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace orvanta::app {

// The gap between the main window and a tool window beside it, in pixels.
inline constexpr int kToolWindowGap = 8;

// What a tool window does when the screen has no room for it right of the main window.
enum class NoRoomRight {
  Overlap,  // it moves left just far enough to stay on the screen, over the main window
  Left,     // it goes left of the main window, else to the screen's left edge
};

// Where a tool window of size `tool` opens beside the main window whose frame is `owner`, on the
// screen's available area `area`: at the window's top, right of it, and never beyond the area.
QPoint ToolWindowPosition(const QRect& owner, const QSize& tool, const QRect& area,
                          NoRoomRight noRoom);

// Moves `tool` beside `owner` as ToolWindowPosition places it, on the owner's screen (without a
// screen, just right of the owner). `toolSize` is the size the tool window takes on the screen.
void PlaceToolWindow(QWidget& tool, const QWidget& owner, const QSize& toolSize,
                     NoRoomRight noRoom);

}  // namespace orvanta::app
