#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "presentation/iteration_log.h"

class QPlainTextEdit;

namespace orvanta::app {

// The iteration log's text in the window's log box. A search logs far more often than the window
// repaints, so entries are gathered here and reach the box together at the next Flush(); the text
// the box then holds is exactly the log's text, with its CR LF line breaks shown as line breaks.
class LogView final : public LogSink {
 public:
  explicit LogView(QPlainTextEdit& box);

  void Append(std::string_view text) override;
  void Replace(std::string_view text) override;
  bool IsBlank() const override { return blank_; }

  // Moves the gathered text into the box and scrolls to its end.
  void Flush();
  // Empties the log and the box.
  void Clear();
  // The whole log text, with CR LF line breaks, gathered text included.
  QString Text() const;

 private:
  QPlainTextEdit& box_;
  std::string pending_;   // UTF-8, CR LF
  bool replace_ = false;  // the box's text is to be replaced by pending_
  bool blank_ = true;
};

}  // namespace orvanta::app
