#include "app/controls/dimension_field.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <cmath>

#include "app/controls/number_box.h"
#include "format/number_format.h"
#include "presentation/input_texts.h"

namespace orvanta::app {
namespace {

constexpr char16_t kBackspace = 8;
constexpr char16_t kTab = 9;
constexpr char16_t kEnter = 13;
constexpr char16_t kEscape = 27;

// The character a key event types, as the keyboard delivers characters to a text box, or nothing
// for keys that only move or delete (arrows, Home, Delete, ...). Keys held with Ctrl type control
// characters (Ctrl+C is 3, Ctrl+V is 22) or nothing at all.
std::optional<QString> TypedText(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Backspace:
      return QString(QChar(kBackspace));
    case Qt::Key_Tab:
      return QString(QChar(kTab));
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return QString(QChar(kEnter));
    case Qt::Key_Escape:
      return QString(QChar(kEscape));
    default:
      break;
  }
  const Qt::KeyboardModifiers mods = event.modifiers();
  const bool ctrl = mods.testFlag(Qt::ControlModifier) && !mods.testFlag(Qt::AltModifier);
  if (ctrl) {
    if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z) {
      return QString(QChar(static_cast<char16_t>(event.key() - Qt::Key_A + 1)));
    }
    if (!event.text().isEmpty()) return QString(QChar(0));  // a shortcut: no printable character
    return std::nullopt;
  }
  const QString text = event.text();
  if (text.isEmpty()) return std::nullopt;
  for (const QChar c : text) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) return std::nullopt;  // Delete and the like
  }
  return text;
}

}  // namespace

bool HasDecimalPoint(const QLineEdit& field) {
  if (!field.text().contains(QLatin1Char('.'))) return false;
  return !field.selectedText().contains(QLatin1Char('.'));
}

std::optional<QChar> FilterNumericKey(QChar key, const QLineEdit& field) {
  const char16_t c = key.unicode();
  if (c >= u'0' && c <= u'9') return key;
  if (c == kBackspace || c == kTab || c == kEnter) return key;
  if (c == u'.') {
    if (HasDecimalPoint(field)) return std::nullopt;
    return key;
  }
  return std::nullopt;
}

std::optional<std::string> DimensionText(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  if (std::fabs(value) >= 1e15) return MessageNumber(value) + " ";
  return FormatDimension(value);
}

DimensionField::DimensionField(QWidget* parent) : QLineEdit(parent) {
  // Characters must arrive one by one through the filter, not composed by an input method or
  // dropped in with the mouse.
  setAttribute(Qt::WA_InputMethodEnabled, false);
  setAcceptDrops(false);
}

void DimensionField::ReformatNumber() {
  if (isReadOnly()) return;
  const QString current = text();
  if (current.trimmed().isEmpty()) return;
  const std::optional<std::string> text = DimensionText(ReadNumber(current.toStdString()));
  if (!text) return;
  const QString formatted = QString::fromStdString(*text);
  if (formatted != current) setText(formatted);
}

QMenu* DimensionField::CreateContextMenu() {
  return CreateNumberContextMenu(*this);
}

void DimensionField::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = CreateContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

bool DimensionField::EditingShortcut(QKeyEvent& event) {
  const bool editable = !isReadOnly();
  if (event.matches(QKeySequence::Copy)) {
    CopyWithoutPadding(*this);
  } else if (event.matches(QKeySequence::Cut)) {
    if (editable && hasSelectedText()) {
      CopyWithoutPadding(*this);
      del();
    }
  } else if (event.matches(QKeySequence::Paste)) {
    // As the context menu pastes: unfiltered, read by ReadNumber when the field is left.
    if (editable) paste();
  } else if (event.matches(QKeySequence::Undo)) {
    if (editable) undo();
  } else if (event.matches(QKeySequence::Redo)) {
    if (editable) redo();
  } else if (event.matches(QKeySequence::SelectAll)) {
    selectAll();
  } else {
    return false;
  }
  event.accept();
  return true;
}

void DimensionField::keyPressEvent(QKeyEvent* event) {
  if (EditingShortcut(*event)) return;
  const std::optional<QString> typed = TypedText(*event);
  if (!typed || isReadOnly()) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  event->accept();
  if (typed->size() == 1) {
    if (FilterNumericKey(typed->front(), *this)) QLineEdit::keyPressEvent(event);
    return;
  }
  // Several characters at once (a dead key and its letter): each one passes the filter in turn.
  for (const QChar c : *typed) {
    if (FilterNumericKey(c, *this)) insert(QString(c));
  }
}

void DimensionField::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Only a move to another control of the window is a leave: not the window losing activation,
  // nor the field's own context menu opening.
  if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
    return;
  }
  ReformatNumber();
}

}  // namespace orvanta::app
