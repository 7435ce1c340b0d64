#pragma once

class QWidget;

namespace orvanta::app {

// Puts the top-level window of `window` into the band of windows that stay above all others
// (`onTop` true) or takes it out of that band, without moving, resizing, hiding or activating it.
// Returns nonzero when the window now stays on top after a request for true, and 0 for false.
// The window system may still ignore the request; nothing is reported then.
int SetAlwaysOnTop(QWidget* window, bool onTop);

// The same service behind an interface, so that tests can watch the calls.
class WindowTopmost {
 public:
  virtual ~WindowTopmost() = default;
  virtual int SetAlwaysOnTop(QWidget* window, bool onTop) = 0;
};

class QtWindowTopmost final : public WindowTopmost {
 public:
  int SetAlwaysOnTop(QWidget* window, bool onTop) override;
};

}  // namespace orvanta::app
