#include "app/controls/log_view.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

namespace orvanta::app {
namespace {

bool OnlySpaces(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// The box's document costs about a microsecond per paragraph it gains, and the log adds four
// lines per trial. So each entry becomes one paragraph: the empty line that opens an entry starts
// a paragraph and the other line breaks are line separators within it. Reading the box's plain
// text turns both back into line breaks, and Text() into the log's CR LF.
QString ToBoxText(std::string_view text) {
  QString converted = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  converted.replace(QStringLiteral("\r\n\r\n"), QStringLiteral("\n\u2028"));
  converted.replace(QStringLiteral("\r\n"), QStringLiteral("\u2028"));
  return converted;
}

}  // namespace

LogView::LogView(QPlainTextEdit& box) : box_(box) {}

void LogView::Append(std::string_view text) {
  pending_.append(text);
  blank_ = blank_ && OnlySpaces(text);
}

void LogView::Replace(std::string_view text) {
  pending_.assign(text);
  replace_ = true;
  blank_ = OnlySpaces(text);
}

void LogView::Flush() {
  if (!replace_ && pending_.empty()) return;
  if (replace_) {
    box_.setPlainText(ToBoxText(pending_));
  } else {
    QTextCursor end(box_.document());
    end.movePosition(QTextCursor::End);
    end.insertText(ToBoxText(pending_));
  }
  pending_.clear();
  replace_ = false;
  box_.moveCursor(QTextCursor::End);
  box_.verticalScrollBar()->setValue(box_.verticalScrollBar()->maximum());
}

void LogView::Clear() {
  pending_.clear();
  replace_ = false;
  blank_ = true;
  box_.clear();
}

QString LogView::Text() const {
  QString text;
  if (!replace_) {
    text = box_.toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  }
  text += QString::fromUtf8(pending_.data(), static_cast<qsizetype>(pending_.size()));
  return text;
}

}  // namespace orvanta::app
