#include "app/platform/url_opener.h"

#include <QDesktopServices>
#include <QUrl>

namespace orvanta::app {

bool DesktopUrlOpener::OpenUrl(const QUrl& url) {
  return QDesktopServices::openUrl(url);
}

}  // namespace orvanta::app
