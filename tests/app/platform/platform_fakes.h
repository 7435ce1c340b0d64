#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include "app/platform/message_box.h"
#include "app/platform/settings_store.h"
#include "app/platform/url_opener.h"
#include "app/platform/window_topmost.h"

namespace orvanta::app::testing {

inline bool IsTopmost(const QWidget& window) {
  return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

// Records every stay-on-top request and passes it on to the real window layer, so that a test
// sees both the calls and their effect on the window.
class RecordingTopmost final : public WindowTopmost {
 public:
  struct Call {
    QWidget* window;
    bool onTop;
  };

  int SetAlwaysOnTop(QWidget* window, bool onTop) override {
    calls.append({window, onTop});
    return real_.SetAlwaysOnTop(window, onTop);
  }

  QList<bool> Requests() const {
    QList<bool> requests;
    for (const Call& call : calls) requests.append(call.onTop);
    return requests;
  }

  QList<Call> calls;

 private:
  QtWindowTopmost real_;
};

// The real store on a temporary file, with a record of what was written to it
// ("section/key=value").
class RecordingStore final : public SettingsStore {
 public:
  explicit RecordingStore(const QString& file) : real_(file) {}

  QString Read(const QString& section, const QString& key,
               const QString& defaultValue) const override {
    return real_.Read(section, key, defaultValue);
  }
  bool Write(const QString& section, const QString& key, const QString& value) override {
    writes.append(section + u'/' + key + u'=' + value);
    return real_.Write(section, key, value);
  }

  QStringList writes;

 private:
  QtSettingsStore real_;
};

class RecordingMessageBox final : public MessageBoxService {
 public:
  struct Shown {
    QWidget* parent;
    QString text;
    QString title;
    MessageIcon icon;
  };

  void Show(QWidget* parent, const QString& text, const QString& title, MessageIcon icon) override {
    shown.append({parent, text, title, icon});
  }

  QList<Shown> shown;
};

class FakeUrlOpener final : public UrlOpener {
 public:
  bool OpenUrl(const QUrl& url) override {
    opened.append(url);
    return result;
  }

  bool result = true;
  QList<QUrl> opened;
};

}  // namespace orvanta::app::testing
