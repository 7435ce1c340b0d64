#pragma once

#include <QString>

class QWidget;

namespace orvanta::app {

enum class MessageIcon { Critical, Exclamation, Information };

// A modal message box with a text, a title, one icon and a single OK button; returns when it is
// closed. Tests put a recorder in its place so that no modal box blocks a run.
class MessageBoxService {
 public:
  virtual ~MessageBoxService() = default;
  virtual void Show(QWidget* parent, const QString& text, const QString& title,
                    MessageIcon icon) = 0;
};

class QtMessageBoxService final : public MessageBoxService {
 public:
  void Show(QWidget* parent, const QString& text, const QString& title,
            MessageIcon icon) override;
};

}  // namespace orvanta::app
