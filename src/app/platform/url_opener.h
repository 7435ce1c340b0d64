#pragma once

class QUrl;

namespace orvanta::app {

// Hands a link (a "mailto:" address, a web page) to the desktop's handler for it.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // False when the request could not be issued at all, for instance when the desktop has no
  // handler for the link's scheme. What the handler then does is not reported.
  virtual bool OpenUrl(const QUrl& url) = 0;
};

class DesktopUrlOpener final : public UrlOpener {
 public:
  bool OpenUrl(const QUrl& url) override;
};

}  // namespace orvanta::app
