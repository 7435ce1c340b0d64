#include "app/platform/window_topmost.h"

#include <QWidget>
#include <QWindow>

namespace orvanta::app {

int SetAlwaysOnTop(QWidget* window, bool onTop) {
  if (window == nullptr) return 0;
  QWidget* topLevel = window->window();

  Qt::WindowFlags flags = topLevel->windowFlags();
  flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
  if (flags != topLevel->windowFlags()) {
    // QWidget::setWindowFlags would re-parent the window: a shown window is hidden and shown
    // again, which can move it and take the focus, and one not yet shown can be shifted by its
    // frame. Only the hint changes here: the widget keeps the new flags, and a native window that
    // already exists takes the change in place (on X11 the window manager's "above" state, on
    // Windows the topmost band). A window created later starts with the hint.
    topLevel->overrideWindowFlags(flags);
    if (QWindow* handle = topLevel->windowHandle()) handle->setFlags(flags);
  }

  if (!onTop) return 0;
  return topLevel->windowFlags().testFlag(Qt::WindowStaysOnTopHint) ? 1 : 0;
}

int QtWindowTopmost::SetAlwaysOnTop(QWidget* window, bool onTop) {
  return app::SetAlwaysOnTop(window, onTop);
}

}  // namespace orvanta::app
