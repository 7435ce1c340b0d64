#include "app/window/tool_window_place.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace orvanta::app {

QPoint ToolWindowPosition(const QRect& owner, const QSize& tool, const QRect& area,
                          NoRoomRight noRoom) {
  QPoint at = owner.topRight() + QPoint(kToolWindowGap, 0);
  if (noRoom == NoRoomRight::Left) {
    if (at.x() + tool.width() > area.right()) {
      at.setX(owner.left() - kToolWindowGap - tool.width());
      if (at.x() < area.left()) at.setX(area.left());
    }
  } else {
    at.setX(std::max(area.left(), std::min(at.x(), area.right() - tool.width())));
  }
  at.setY(std::max(area.top(), std::min(at.y(), area.bottom() - tool.height())));
  return at;
}

void PlaceToolWindow(QWidget& tool, const QWidget& owner, const QSize& toolSize,
                     NoRoomRight noRoom) {
  const QRect frame = owner.frameGeometry();
  if (const QScreen* screen = owner.screen(); screen != nullptr) {
    tool.move(ToolWindowPosition(frame, toolSize, screen->availableGeometry(), noRoom));
  } else {
    tool.move(frame.topRight() + QPoint(kToolWindowGap, 0));
  }
}

}  // namespace orvanta::app
