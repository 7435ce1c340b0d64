#include "app/controls/dimension_field.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpression>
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
  if (c == u'.' || c == u',') {
    if (HasDecimalPoint(field)) return std::nullopt;
    return QChar(u'.');
  }
  return std::nullopt;
}

bool IsTypedCharacter(QChar key) {
  return key.unicode() >= 0x20 && key.unicode() != 0x7f;
}

QString TakesNote(const QString& name, bool angle, bool allowSign) {
  QString note = name + QStringLiteral(" takes digits and one decimal point");
  if (allowSign) note += QStringLiteral(", with a minus sign first");
  note += angle ? QStringLiteral(", in degrees: type \u221230\u00b0 as 330.")
                : QStringLiteral(" (a comma is taken as the point).");
  return note;
}

QString CutShortNote(const QString& text, const QString& name, bool angle, bool allowSign) {
  QString plain = text;
  plain.remove(QLatin1Char(' ')).remove(QLatin1Char('\t')).remove(QLatin1Char('\n'));
  if (plain.isEmpty()) return QString();
  static const QRegularExpression kUnsigned(QStringLiteral("^[0-9]*\\.?[0-9]*$"));
  static const QRegularExpression kSigned(QStringLiteral("^-?[0-9]*\\.?[0-9]*$"));
  if ((allowSign ? kSigned : kUnsigned).match(plain).hasMatch()) return QString();
  const double value = ReadNumber(text.toStdString());
  return QStringLiteral("Read %1 from \"%2\": ")
             .arg(QString::fromStdString(MessageNumber(value)), text.trimmed()) +
         TakesNote(name, angle, allowSign);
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

void DimensionField::SetInputName(const QString& name, bool angle) {
  name_ = name;
  angle_ = angle;
}

void DimensionField::ReformatNumber() {
  if (isReadOnly()) return;
  const QString current = text();
  if (current.trimmed().isEmpty()) return;
  const QString cutShort = CutShortNote(current, name_, angle_);
  const std::optional<std::string> text = DimensionText(ReadNumber(current.toStdString()));
  if (!text) return;
  const QString formatted = QString::fromStdString(*text);
  if (formatted != current) setText(formatted);
  // After the text: the change of the input starts the status afresh, then the note is shown.
  if (!cutShort.isEmpty()) emit textReadInPart(cutShort);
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
    const QChar key = typed->front();
    const std::optional<QChar> passed = FilterNumericKey(key, *this);
    if (!passed) {
      if (IsTypedCharacter(key)) emit inputRefused(TakesNote(name_, angle_));
    } else if (*passed == key) {
      QLineEdit::keyPressEvent(event);
    } else {
      insert(QString(*passed));  // a comma typed: the decimal point
    }
    return;
  }
  // Several characters at once (a dead key and its letter): each one passes the filter in turn.
  bool refused = false;
  for (const QChar c : *typed) {
    if (const std::optional<QChar> passed = FilterNumericKey(c, *this)) {
      insert(QString(*passed));
    } else {
      refused = refused || IsTypedCharacter(c);
    }
  }
  if (refused) emit inputRefused(TakesNote(name_, angle_));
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
