/*
 * Checks the number fields of the main window: the per-keystroke filter, typing with a selection,
 * the editing shortcuts, copying without the padding blank, and the rewriting of the text when the
 * field is left. Each slot builds its own MainWindow with a RecordingMessageBoxService, usually
 * shows it active so that keys and focus reach the field, then drives the widgets found by object
 * name. The run display (result, iteration log, status) is the shared witness: FillRunDisplay puts
 * text in it, and the Expect helpers tell whether a change of a field cleared it or left it alone.
 */
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <cmath>
#include <memory>

#include "app/controls/dimension_field.h"
#include "app/controls/number_box.h"
#include "format/number_format.h"
#include "window_test_support.h"

namespace orvanta::app {
namespace {

using testing::Control;
using testing::RecordingMessageBoxService;

// Status text of a window with no run shown; ExpectRunDisplayCleared compares the status label
// against it exactly.
const QString kIdle = QStringLiteral("Click 'Calculate C' to Start Iteration");

// Puts something in every part of the run display, as a finished run leaves it.
void FillRunDisplay(MainWindow& window) {
  // The trailing blank matches the padded form the window writes; ExpectRunDisplayKept compares
  // against this exact string, so the two must change together.
  Control<QLineEdit>(window, "resultField")->setText(QStringLiteral("2.5000000 "));
  Control<QPlainTextEdit>(window, "iterationLog")->setPlainText(QStringLiteral("entry"));
  Control<QLabel>(window, "statusLabel")->setText(QStringLiteral("I.C. Found:  xRo = 1.000"));
}

// The log is read through IterationLogText here, but through the widget in ExpectRunDisplayKept.
void ExpectRunDisplayCleared(const MainWindow& window) {
  QCOMPARE(Control<QLineEdit>(window, "resultField")->text(), QString());
  QCOMPARE(window.IterationLogText(), QString());
  QCOMPARE(Control<QLabel>(window, "statusLabel")->text(), kIdle);
}

// Only the result and the log are compared; the status label is not checked when the display is
// kept.
void ExpectRunDisplayKept(const MainWindow& window) {
  QCOMPARE(Control<QLineEdit>(window, "resultField")->text(), QStringLiteral("2.5000000 "));
  QCOMPARE(Control<QPlainTextEdit>(window, "iterationLog")->toPlainText(), QStringLiteral("entry"));
}

}  // namespace

// Slots whose names end in _data supply rows, and QTestLib runs the slot of the same name once per
// row.
class DimensionFieldTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once, before any test slot.
  void initTestCase() { testing::PrepareTestEnvironment(); }

  // The filter alone: which characters pass into a field holding `text` with a selection.
  void filterNumericKey_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<QString>("passing");    // characters that pass
    QTest::addColumn<QString>("discarded");  // characters that do not
    // Control characters that the filter must discard in every state of the field.
    const QString controls =
        QString(QChar(3)) + QChar(22) + QChar(24) + QChar(1) + QChar(26) + QChar(27) + QChar(127);
    // Three control characters that the filter lets through even into an empty field.
    const QString passingControls = QString(QChar(8)) + QChar(9) + QChar(13);
    // An empty field takes digits and one point; signs, comma, blank, exponent letters, other
    // letters and non-ASCII characters are discarded.
    QTest::newRow("empty field") << "" << 0 << 0 << "0123456789." + passingControls
                                 << "-+, eEaZ\u00d8\u0661" + controls;
    // Cursor at the end with no selection: the existing point blocks a second one.
    QTest::newRow("point held") << "12.5" << 4 << 0 << "0123456789" + passingControls
                                << QStringLiteral(".-,");
    // The selection covers ".5", so typing would remove the point and a new one is allowed.
    QTest::newRow("point selected") << "12.5" << 2 << 2 << QStringLiteral("7.") << "-";
    QTest::newRow("all selected") << "12.5" << 0 << 4 << QStringLiteral(".") << ",";
    // The selection covers "12" only; the point survives outside it, so "." is refused.
    QTest::newRow("point outside selection") << "12.5" << 0 << 2 << QStringLiteral("3") << ".";
  }

  void filterNumericKey() {
    QFETCH(QString, text);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QString, passing);
    QFETCH(QString, discarded);
    QLineEdit field(text);
    field.setSelection(selectionStart, selectionLength);
    // A point counts as held only when the text has one and it is not inside the selection; e.g.
    // "point selected" has a '.' in the text but lets '.' pass, so HasDecimalPoint must be false.
    QCOMPARE(HasDecimalPoint(field),
             !passing.contains(QLatin1Char('.')) && text.contains(QLatin1Char('.')));
    for (const QChar c : passing) {
      // A passing character comes back unchanged; the filter does not substitute one key for
      // another.
      const std::optional<QChar> result = FilterNumericKey(c, field);
      QVERIFY2(result.has_value() && *result == c, qPrintable(QString::number(c.unicode())));
    }
    for (const QChar c : discarded) {
      QVERIFY2(!FilterNumericKey(c, field).has_value(), qPrintable(QString::number(c.unicode())));
    }
  }

  // Typing into a field of the window, keystroke by keystroke.
  void typing_data() {
    QTest::addColumn<QString>("initial");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("digits and a point") << "" << 0 << 0 << "12.5"
                                        << "12.5";
    // After "1." the field holds a point, so the second '.' is dropped and "1.25" remains.
    QTest::newRow("second point ignored") << "" << 0 << 0 << "1.2.5"
                                          << "1.25";
    // Of "a-+, e7" only the 7 passes the filter.
    QTest::newRow("letters, signs, comma, blank") << "" << 0 << 0 << "a-+, e7"
                                                  << "7";
    // The typed point replaces the selected ".5", leaving "12.".
    QTest::newRow("point replaces selected .5") << "12.5" << 2 << 2 << "."
                                                << "12.";
    QTest::newRow("point refused, nothing selected") << "12.5" << 4 << 0 << "."
                                                     << "12.5";
    // The digit replaces the selected "12", leaving "7.5".
    QTest::newRow("digit replaces selection") << "12.5" << 0 << 2 << "7"
                                              << "7.5";
  }

  void typing() {
    QFETCH(QString, initial);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    // The window must be active and the field focused for keyClicks to reach the filter.
    QVERIFY(testing::ShowActive(window));
    auto* field = Control<QLineEdit>(window, "eccentricityField");
    field->setFocus();
    field->setText(initial);
    field->setSelection(selectionStart, selectionLength);
    // Each character is its own key event, so the filter sees the text and selection as they stand
    // after the previous key.
    QTest::keyClicks(field, typed);
    QCOMPARE(field->text(), expected);
  }

  // Keys that edit or move pass; the editing shortcuts work as the context menu's entries do.
  void editingKeys() {
    // InitializeWindow is not called here; the field still edits and reformats on leaving.
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    QVERIFY(testing::ShowActive(window));
    auto* field = Control<QLineEdit>(window, "lengthField");
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("12.5"));
    // Backspace at the end removes the "5".
    QTest::keyClick(field, Qt::Key_Backspace);
    QCOMPARE(field->text(), QStringLiteral("12."));
    QTest::keyClick(field, Qt::Key_Home);
    // Home then Delete removes the leading "1", giving "2.".
    QTest::keyClick(field, Qt::Key_Delete);
    QCOMPARE(field->text(), QStringLiteral("2."));

    // The context menu names Ctrl+Z, Ctrl+X, Ctrl+C, Ctrl+V and Ctrl+A: they do what it does.
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    // Ctrl+Z undoes the Delete and brings back "12.".
    QCOMPARE(field->text(), QStringLiteral("12."));
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(field->selectedText(), QStringLiteral("12."));
    QApplication::clipboard()->setText(QStringLiteral("99"));
    // The clipboard is primed with other text, so the comparison proves that Ctrl+C wrote to it.
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("12."));
    // Cut empties the field and leaves the selected text on the clipboard.
    QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(field->text(), QString());
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("12."));
    // Paste is not filtered, as the menu's Paste: the number is read when the field is left.
    QApplication::clipboard()->setText(QStringLiteral("-7.5 in"));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    // The sign and the unit stay in the field until it is left.
    QCOMPARE(field->text(), QStringLiteral("-7.5 in"));
    Control<QWidget>(window, "angleField")->setFocus();
    // Moving the focus reads "-7.5" and writes three decimals with the padding blank.
    QCOMPARE(field->text(), QStringLiteral("-7.500 "));

    // Read-only during a run: copy and select all still work, nothing else changes the text.
    field->setReadOnly(true);
    field->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("99"));
    // With the field read-only, Ctrl+A selects all, but V, X and Z must leave the text unchanged.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field->text(), QStringLiteral("-7.500 "));
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    // Copy drops the padding blank, as in copyLeavesThePaddingBehind.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("-7.500"));
    // Other Ctrl keys are still discarded.
    field->setReadOnly(false);
    // end(false) clears the selection, so any key that did pass would append rather than replace.
    field->end(false);
    QTest::keyClick(field, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(field->text(), QStringLiteral("-7.500 "));
  }

  // Copying a field, a centroid box or the result (Ctrl+C or the context menu's Copy and Cut)
  // puts the number on the clipboard without the padding blank; the boxes keep their format.
  void copyLeavesThePaddingBehind_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("throughMenu");
    for (const char* name : {"lengthField", "centroidXField", "resultField"}) {
      QTest::newRow(QByteArray(name) + " Ctrl+C") << name << false;
      QTest::newRow(QByteArray(name) + " menu") << name << true;
    }
  }

  void copyLeavesThePaddingBehind() {
    QFETCH(QString, name);
    QFETCH(bool, throughMenu);
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    // Pattern index 6 is the same one changeReaction uses; the dimensions set next give the
    // centroid box a padded value.
    Control<QComboBox>(window, "patternList")->setCurrentIndex(6);
    QVERIFY(testing::ShowActive(window));
    Control<QLineEdit>(window, "secondDimensionField")->setText(QStringLiteral("5"));
    Control<QLineEdit>(window, "lengthField")->setText(QStringLiteral("10.250 "));
    Control<QLineEdit>(window, "resultField")->setText(QStringLiteral("2.5000000 "));
    auto* box = window.findChild<QLineEdit*>(name);
    const QString shown = box->text();
    // A box without a trailing blank would make the trimming check below prove nothing.
    QVERIFY(shown.endsWith(QLatin1Char(' ')));
    box->setFocus();
    box->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("before"));
    if (throughMenu) {
      // The length field and the number boxes each build their own context menu; the unique_ptr
      // deletes it when the slot ends.
      std::unique_ptr<QMenu> menu(name == QStringLiteral("lengthField")
                                      ? static_cast<DimensionField*>(box)->CreateContextMenu()
                                      : static_cast<NumberBox*>(box)->CreateContextMenu());
      QAction* copy = nullptr;
      for (QAction* action : menu->actions()) {
        // The Copy entry is found by its object name, not by its translated text.
        if (action->objectName() == QStringLiteral("edit-copy")) copy = action;
      }
      QVERIFY(copy != nullptr);
      QVERIFY(copy->isEnabled());
      // The hint stays: the shortcut does the same.
      QVERIFY(copy->text().contains(QStringLiteral("Ctrl+C")));
      copy->trigger();
    } else {
      QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    }
    // The clipboard gets the trimmed text, while the box keeps its padded format.
    QCOMPARE(QApplication::clipboard()->text(), shown.trimmed());
    QCOMPARE(box->text(), shown);
    bool isNumber = false;
    // The copied text must parse as a double, so nothing else is left around the number.
    QApplication::clipboard()->text().toDouble(&isNumber);
    QVERIFY(isNumber);
  }

  // A pasted number is written back as the number that will be computed: far beyond what fixed
  // notation can show in the field, in exponent form; an infinity stays as pasted, for Calculate
  // to refuse.
  void extremeNumbersShowWhatIsComputed_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("expected");
    // Too large for fixed notation in the field, so it is written in exponent form.
    QTest::newRow("1e308") << "1e308"
                           << "1e308 ";
    // The unit is dropped, and the exponent is written in lower case without the plus sign.
    QTest::newRow("1E+300 mm") << "1E+300 mm"
                               << "1e300 ";
    QTest::newRow("-2.5e20") << "-2.5e20"
                             << "-2.5e20 ";
    // With the row below, this places the switch to exponent form at 1e15.
    QTest::newRow("1e15") << "1e15"
                          << "1e15 ";
    // One below 1e15 still gets fixed notation with three decimals.
    QTest::newRow("just below 1e15") << "999999999999999"
                                     << "999999999999999.000 ";
    QTest::newRow("1e100") << "1e100"
                           << "1e100 ";
    // 1e999 reads as infinity; the text is left as pasted with no padding blank, so Calculate can
    // refuse it.
    QTest::newRow("infinity stays") << "1e999"
                                    << "1e999";
    // 1e-20 rounds to zero at six decimals and is shown with three.
    QTest::newRow("small rounds at six decimals") << "1e-20"
                                                  << "0.000 ";
  }

  void extremeNumbersShowWhatIsComputed() {
    QFETCH(QString, pasted);
    QFETCH(QString, expected);
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    QVERIFY(testing::ShowActive(window));
    auto* field = Control<QLineEdit>(window, "lengthField");
    field->setFocus();
    QApplication::clipboard()->setText(pasted);
    // paste() bypasses the key filter, as the menu's Paste does.
    field->paste();
    Control<QWidget>(window, "angleField")->setFocus();
    QCOMPARE(field->text(), expected);
    // Reading the text back gives the number read from the paste.
    const double read = ReadNumber(pasted.toStdString());
    // Infinite values are skipped because their text is not rewritten; every finite row must read
    // back as the same double.
    if (std::isfinite(read)) QCOMPARE(ReadNumber(field->text().toStdString()), read);
  }

  // Pasting (as the context menu does) is not filtered; the number is read on leaving.
  void pasteIsReadOnLeaving() {
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    // Pattern index 4; with kL = 5 and the pasted L, the centroid box shows 1.25.
    Control<QComboBox>(window, "patternList")->setCurrentIndex(4);
    QVERIFY(testing::ShowActive(window));
    auto* field = Control<QLineEdit>(window, "lengthField");
    Control<QLineEdit>(window, "secondDimensionField")->setText(QStringLiteral("5"));
    field->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("10in"));
    field->paste();
    QCOMPARE(field->text(), QStringLiteral("10in"));
    // The pasted text already counts for the centroid rows.
    QCOMPARE(Control<QLineEdit>(window, "centroidXField")->text(), QStringLiteral("1.25 "));
    Control<QWidget>(window, "angleField")->setFocus();
    // Leaving drops the unit and writes "10.000 ".
    QCOMPARE(field->text(), QStringLiteral("10.000 "));
  }

  void leaving_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("12.5") << "12.5"
                          << "12.500 ";
    // Leading zeros vanish in the rewrite.
    QTest::newRow("leading zeros") << "007"
                                   << "7.000 ";
    // A lone point reads as zero.
    QTest::newRow("only a point") << "."
                                  << "0.000 ";
    // Up to six decimals are kept as typed; fewer than three are filled to three.
    QTest::newRow("four decimals") << "3.1415"
                                   << "3.1415 ";
    // Seven decimals are rounded at the sixth.
    QTest::newRow("rounded at six") << "0.1234567"
                                    << "0.123457 ";
    // A trailing unit is dropped from a pasted number.
    QTest::newRow("pasted unit") << "12.5mm"
                                 << "12.500 ";
    // Text that does not start with a number reads as zero.
    QTest::newRow("pasted prefix") << "mm12"
                                   << "0.000 ";
    // A pasted minus sign is kept, since only typed keys are filtered.
    QTest::newRow("pasted negative") << "-4"
                                     << "-4.000 ";
  }

  void leaving() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    QVERIFY(testing::ShowActive(window));
    auto* field = Control<QLineEdit>(window, "secondDimensionField");
    field->setFocus();
    field->setText(text);
    // Filled after setText, so only the rewrite on leaving can clear the display.
    FillRunDisplay(window);
    Control<QWidget>(window, "patternList")->setFocus();
    QCOMPARE(field->text(), expected);
    ExpectRunDisplayCleared(window);
  }

  void leavingUnchangedText() {
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    QVERIFY(testing::ShowActive(window));
    auto* field = Control<QLineEdit>(window, "lengthField");
    // Empty text, blanks and text already in the padded format are not rewritten, so nothing
    // changes and the display stays.
    for (const QString& text : {QString(), QStringLiteral("   "), QStringLiteral("12.500 ")}) {
      field->setFocus();
      field->setText(text);
      FillRunDisplay(window);
      Control<QWidget>(window, "secondDimensionField")->setFocus();
      QCOMPARE(field->text(), text);
      ExpectRunDisplayKept(window);
    }
  }

  // Only a move to another control is a leave: a context menu opening over the field or the
  // window losing activation leaves the text as typed.
  void focusLostOutsideTheWindow() {
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    QVERIFY(testing::ShowActive(window));
    auto* field = Control<QLineEdit>(window, "lengthField");
    field->setFocus();
    field->setText(QStringLiteral("12.5"));
    // Neither a popup nor a change of active window counts as leaving; the typed text stays
    // unformatted.
    for (Qt::FocusReason reason : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
      QFocusEvent out(QEvent::FocusOut, reason);
      QApplication::sendEvent(field, &out);
      QCOMPARE(field->text(), QStringLiteral("12.5"));
    }
    // A Tab focus-out is a real leave and triggers the rewrite; sendEvent delivers it at once.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
    QCOMPARE(field->text(), QStringLiteral("12.500 "));
  }

  // Taking the window apart takes the focus from a field that still holds unformatted text: its
  // reactions must not reach the window any more.
  void windowClosedWithAFieldBeingEdited() {
    RecordingMessageBoxService messages;
    // Held in a unique_ptr so the window can be destroyed while the field still has focus and
    // unformatted text.
    auto window = std::make_unique<MainWindow>(messages);
    window->InitializeWindow();
    QVERIFY(testing::ShowActive(*window));
    auto* field = Control<QLineEdit>(*window, "lengthField");
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("12.5"));
    // The QPointer turns null when the field is deleted; the slot passes only if tearing the
    // window down does not crash.
    QPointer<QLineEdit> guard(field);
    window.reset();
    QVERIFY(guard.isNull());
  }

  // Any change of any field clears the run display; L and kL also refresh the centroid rows.
  void changeReaction_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refreshesCentroid");
    // L and kL feed the centroid rows, so a change to either must refresh them.
    QTest::newRow("L") << "lengthField" << true;
    QTest::newRow("kL") << "secondDimensionField" << true;
    QTest::newRow("aL") << "eccentricityField" << false;
    QTest::newRow("angle") << "angleField" << false;
  }

  void changeReaction() {
    QFETCH(QString, name);
    QFETCH(bool, refreshesCentroid);
    RecordingMessageBoxService messages;
    MainWindow window(messages);
    window.InitializeWindow();
    // The same pattern and dimensions as copyLeavesThePaddingBehind, so the centroid rows have
    // values to refresh.
    Control<QComboBox>(window, "patternList")->setCurrentIndex(6);
    Control<QLineEdit>(window, "lengthField")->setText(QStringLiteral("10"));
    Control<QLineEdit>(window, "secondDimensionField")->setText(QStringLiteral("5"));
    QVERIFY(testing::ShowActive(window));
    auto* field = window.findChild<QLineEdit*>(name);
    field->setFocus();
    // Cursor at the end with no selection, so the 0 is appended.
    field->end(false);

    auto* xLLab = Control<QLineEdit>(window, "centroidXField");
    auto* yLLab = Control<QLineEdit>(window, "centroidYField");
    // Marking the centroid boxes shows whether the keystroke refreshed them.
    xLLab->setText(QStringLiteral("stale"));
    yLLab->setText(QStringLiteral("stale"));
    FillRunDisplay(window);
    // Appending 0 changes the text, which must clear the run display.
    QTest::keyClick(field, Qt::Key_0);
    ExpectRunDisplayCleared(window);
    if (refreshesCentroid) {
      QVERIFY(xLLab->text() != QStringLiteral("stale"));
      QVERIFY(yLLab->text() != QStringLiteral("stale"));
    } else {
      QCOMPARE(xLLab->text(), QStringLiteral("stale"));
      QCOMPARE(yLLab->text(), QStringLiteral("stale"));
    }

    // A keystroke that the filter discards changes nothing.
    FillRunDisplay(window);
    // Minus is discarded by the filter, so the text does not change and the display is kept.
    QTest::keyClick(field, Qt::Key_Minus);
    ExpectRunDisplayKept(window);
  }
};

}  // namespace orvanta::app

// Creates the application and runs every private slot; the .moc include is needed because the
// Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(orvanta::app::DimensionFieldTest)
#include "dimension_field_test.moc"
