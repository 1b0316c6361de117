// The game as a screen reader, switch access or voice control meets it, in
// the program's own process: what each field and button says and offers,
// names that follow the play, hidden fields that stay in what a screen
// reader reads, the memos as it reads them, a field's press as a click,
// presses given at pace landing in order, every move told once as it is
// made, in words that say what happened, what the buttons act on, and the
// size items' marks. test_atspi plays it over the accessibility bus,
// test_orca_speech with a screen reader itself.
#include "announcer.h"
#include "application.h"
#include "assistive.h"
#include "selection.h"
#include "spoken_words.h"
#include "test_main.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QtTest>

using namespace nolira;
using test::WindowFixture;

namespace {

QString accessibleText(QWidget* widget, QAccessible::Text which) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface != nullptr ? iface->text(which) : QStringLiteral("<no interface>");
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void screenReaderTexts_data();
    void screenReaderTexts();
    void screenReaderNamesFollowThePlay();
    void hiddenFieldsStayNameless_data();
    void hiddenFieldsStayNameless();
    void memosAreOneLineWhereTheyAreDrawn_data();
    void memosAreOneLineWhereTheyAreDrawn();
    void fieldsOfferAPress_data();
    void fieldsOfferAPress();
    void buttonsAsAScreenReaderMeetsThem();
    void pressesLandInTheOrderGiven_data();
    void pressesLandInTheOrderGiven();
    void everyMoveIsToldOnce_data();
    void everyMoveIsToldOnce();
    void theAnnouncerIsHeardNotSeen();
    void theFirstNewsIsNamedAsTheNoticeFirstShows();
    void buttonsSayWhatTheyActOn();
    void sizeItemsSayTheirMark();
    void menuItemsAndTheirSubmenus_data();
    void menuItemsAndTheirSubmenus();
    void menuItemsSayWhereTheyShow();
};

void AccessibilityTest::initTestCase() {
    setUpApplication();
}

void AccessibilityTest::screenReaderTexts_data() {
    QTest::addColumn<QString>("board");
    QTest::addColumn<QPoint>("selection"); // (column, row); (-1, -1) for none
    QTest::addColumn<QPoint>("field");     // (column, row)
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    const QPoint none(-1, -1);
    const QString board = QStringLiteral(". 3 r r4 / y . . . / . . . . / c5 c4 c c2");

    QTest::newRow("white, empty") << board << none << QPoint(0, 0) << "Row 1, column 1: empty"
                                  << "White: no number yet.";
    QTest::newRow("lime") << board << none << QPoint(1, 0) << "Row 1, column 2: 3"
                          << "Lime: holds a number.";
    QTest::newRow("lime, selected")
        << board << QPoint(1, 0) << QPoint(1, 0) << "Row 1, column 2: 3, selected"
        << "Lime: holds a number. The number buttons write into this field.";
    QTest::newRow("red, selected")
        << board << QPoint(2, 0) << QPoint(2, 0) << "Row 1, column 3: empty, selected"
        << "Red: marked by a click. The number buttons write into this field.";
    QTest::newRow("red, marked, not selected")
        << board << QPoint(2, 0) << QPoint(3, 0) << "Row 1, column 4: 4, marked, not selected"
        << "Red: marked by a click. The number buttons do not write into it until it is "
           "clicked again.";
    QTest::newRow("yellow hint, row first")
        << board << none << QPoint(0, 1) << "Row 2, column 1: hint 0"
        << "Yellow: a hint, given from the start.";
    QTest::newRow("cream, shown sum") << board << none << QPoint(1, 3) << "Sum of column 2: 4"
                                      << "Cream: the sum of the column above.";
    QTest::newRow("cream, hidden sum") << board << none << QPoint(2, 3) << "Sum of column 3: hidden"
                                       << "Cream: the sum of the column above.";
    QTest::newRow("hidden: nothing to read") << board << none << QPoint(4, 4) << ""
                                             << "";
}

void AccessibilityTest::screenReaderTexts() {
    QFETCH(QString, board);
    QFETCH(QPoint, selection);
    QFETCH(QPoint, field);
    QFETCH(QString, name);
    QFETCH(QString, description);
    Board b = test::boardFromText(board.toStdString());
    b.selection = test::selectionAt(selection);
    QCOMPARE(fieldAccessibleName(b, field.y(), field.x()), name);
    QCOMPARE(fieldAccessibleDescription(b, field.y(), field.x()), description);
}

void AccessibilityTest::screenReaderNamesFollowThePlay() {
    WindowFixture f(4);
    auto name = [&](int r, int c) {
        return accessibleText(f.child(QStringLiteral("laGrid%1%2").arg(r).arg(c)),
                              QAccessible::Name);
    };
    auto description = [&](int r, int c) {
        return accessibleText(f.child(QStringLiteral("laGrid%1%2").arg(r).arg(c)),
                              QAccessible::Description);
    };
    QCOMPARE(accessibleText(f.child(QStringLiteral("edRules")), QAccessible::Name),
             QStringLiteral("Rules"));
    QCOMPARE(accessibleText(f.child(QStringLiteral("edHelp")), QAccessible::Name),
             QStringLiteral("Help"));
    QCOMPARE(accessibleText(f.child(QStringLiteral("StaticText1")), QAccessible::Name),
             QStringLiteral("Logic game: Nolira."));

    const std::optional<Cell> hint = test::firstField(f.board(), Colour::Yellow);
    QVERIFY2(hint, "a puzzle has hints in all rows but one");
    QCOMPARE(name(hint->row, hint->col),
             QStringLiteral("Row %1, column %2: hint 0").arg(hint->row + 1).arg(hint->col + 1));
    QCOMPARE(description(hint->row, hint->col),
             QStringLiteral("Yellow: a hint, given from the start."));
    // Each sum as the puzzle gave it, shown or hidden, rather than as its
    // field's text says it.
    for (int c = 0; c <= 4; ++c) {
        const Board& b = f.board();
        const QString sum =
            b.given[4][c] ? QString::number(b.solution[4][c]) : QStringLiteral("hidden");
        QCOMPARE(name(4, c), QStringLiteral("Sum of column %1: %2").arg(c + 1).arg(sum));
    }
    const int a = test::firstField(f.board(), Colour::White, 0).value().col;
    f.clickField(0, a);
    QCOMPARE(name(0, a), QStringLiteral("Row 1, column %1: empty, selected").arg(a + 1));
    QCOMPARE(description(0, a),
             QStringLiteral("Red: marked by a click. The number buttons write into this field."));
    f.press(QStringLiteral("bt3"));
    QCOMPARE(name(0, a), QStringLiteral("Row 1, column %1: 3, selected").arg(a + 1));
    QCOMPARE(description(0, a),
             QStringLiteral("Lime: holds a number. The number buttons write into this field."));

    const int b = test::firstField(f.board(), Colour::White, 2).value().col;
    f.clickField(2, b);
    QCOMPARE(name(0, a), QStringLiteral("Row 1, column %1: 3").arg(a + 1));
    QCOMPARE(name(2, b), QStringLiteral("Row 3, column %1: empty, selected").arg(b + 1));

    // The check drops the selection and leaves the red mark: the two part.
    f.press(QStringLiteral("btDone"));
    QCOMPARE(name(2, b),
             QStringLiteral("Row 3, column %1: empty, marked, not selected").arg(b + 1));
    QCOMPARE(description(2, b), QStringLiteral("Red: marked by a click. The number buttons do "
                                               "not write into it until it is clicked again."));
}

void AccessibilityTest::hiddenFieldsStayNameless_data() {
    QTest::addColumn<QList<int>>("sizes"); // the puzzles laid out, from the first 4 x 5 on
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::newRow("hidden from the start") << QList<int>{} << 5 << 5;
    QTest::newRow("hidden once 5 x 6 shrinks to 3 x 4") << QList<int>{5, 3} << 4 << 5;
    QTest::newRow("a sum hidden once 5 x 6 shrinks to 4 x 5") << QList<int>{5, 4} << 5 << 2;
    QTest::newRow("shown again: 3 x 4 grows to 5 x 6") << QList<int>{5, 3, 5} << 4 << 5;
    QTest::newRow("shown for the first time") << QList<int>{5} << 5 << 5;
}

// A hidden field stays in what a screen reader reads, and is never
// invisible there, so that a screen reader that kept what it first read of
// it sees it once it shows (Orca 43 keeps "visible" as it first read it).
// Hidden, it has no name, no description, no size and no action; shown, its
// name, its description and its place on screen.
void AccessibilityTest::hiddenFieldsStayNameless() {
    QFETCH(QList<int>, sizes);
    QFETCH(int, row);
    QFETCH(int, col);
    WindowFixture f(11);
    for (int size : sizes)
        f.newPuzzle(size);
    auto* label = f.child<QLabel>(QStringLiteral("laGrid%1%2").arg(row).arg(col));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(label);
    QVERIFY(!iface->state().invisible);
    if (!f.board().fields[row][col].visible) {
        QVERIFY(label->isHidden());
        QCOMPARE(iface->text(QAccessible::Name), QString());
        QCOMPARE(iface->text(QAccessible::Description), QString());
        QVERIFY2(iface->rect().isEmpty(), "a hidden field has a place on screen");
        QCOMPARE(test::actionsOf(label), QStringList());
        return;
    }
    QVERIFY(label->isVisible());
    QCOMPARE(iface->text(QAccessible::Name), fieldAccessibleName(f.board(), row, col));
    QVERIFY(!iface->text(QAccessible::Name).isEmpty());
    QCOMPARE(iface->text(QAccessible::Description),
             fieldAccessibleDescription(f.board(), row, col));
    QCOMPARE(iface->rect(), QRect(label->mapToGlobal(QPoint(0, 0)), label->size()));
}

void AccessibilityTest::memosAreOneLineWhereTheyAreDrawn_data() {
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QString>("name");
    QTest::newRow("the rules") << "edRules"
                               << "Rules";
    QTest::newRow("the help") << "edHelp"
                              << "Help";
}

// A screen reader's review of the screen reads a memo as one line, whole,
// before whatever lies lower, as it reads a line of text that lies at one
// height: the help stands beside the board's rows, and read by its own lines
// it was read in pieces among theirs. Each character is where the memo draws
// it, as the memo's own caret finds it; Qt 6.4's own interface put every
// paragraph at the top of the text. The memos take no focus.
void AccessibilityTest::memosAreOneLineWhereTheyAreDrawn() {
    QFETCH(QString, memo);
    QFETCH(QString, name);
    WindowFixture f;
    auto* edit = f.child<QPlainTextEdit>(memo);
    QCOMPARE(edit->focusPolicy(), Qt::NoFocus);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(edit);
    QCOMPARE(iface->role(), QAccessible::EditableText);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QVERIFY(iface->state().readOnly);
    QAccessibleTextInterface* text = iface->textInterface();
    QVERIFY(text != nullptr);
    const QString whole = edit->toPlainText();
    QCOMPARE(text->characterCount(), int(whole.size()));
    QCOMPARE(text->text(0, text->characterCount()), whole);
    for (int offset : {0, int(whole.size()) / 2, int(whole.size()) - 1}) {
        int start = -1;
        int end = -1;
        QCOMPARE(text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end), whole);
        QCOMPARE(start, 0);
        QCOMPARE(end, int(whole.size()));
    }
    // Each paragraph's first character, as the memo's caret finds it.
    const QRect memoOnScreen(edit->mapToGlobal(QPoint(0, 0)), edit->size());
    int lastTop = -1;
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
        if (block.length() <= 1)
            continue; // an empty line
        QTextCursor cursor(block);
        const QRect caret =
            edit->cursorRect(cursor).translated(edit->viewport()->mapToGlobal(QPoint(0, 0)));
        const QRect drawn = text->characterRect(block.position());
        QVERIFY2(drawn.top() > lastTop, qPrintable(block.text()));
        QCOMPARE(drawn.top(), caret.top());
        QCOMPARE(drawn.height(), caret.height());
        QVERIFY(drawn.width() > 0);
        QVERIFY(memoOnScreen.contains(drawn));
        QCOMPARE(text->offsetAtPoint(drawn.center()), block.position());
        lastTop = drawn.top();
    }
    QVERIFY(text->characterRect(int(whole.size())).isNull());
    // The help's one line begins above the board's first row, so that a
    // review of the screen reads it before the board, not among its rows.
    QVERIFY(text->characterRect(0).top() <
            f.child(QStringLiteral("laGrid00"))->mapToGlobal(QPoint(0, 0)).y());
}

void AccessibilityTest::fieldsOfferAPress_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("row"); // -1: the first row with a hint
    QTest::addColumn<int>("col"); // -1: the row's first field that is no hint, -2: its first hint
    QTest::addColumn<bool>("markedFirst");
    QTest::addColumn<bool>("offers");
    QTest::addColumn<bool>("changes");
    QTest::newRow("an open field: marked") << 4 << 0 << -1 << false << true << true;
    QTest::newRow("a red field: unmarked") << 4 << 2 << -1 << true << true << true;
    QTest::newRow("5 x 6, row 4: marked") << 5 << 4 << -1 << false << true << true;
    QTest::newRow("a hint: no action") << 4 << -1 << -2 << false << false << false;
    QTest::newRow("the sum row: no action") << 4 << 4 << 1 << false << false << false;
    QTest::newRow("5 x 6, row 5: no action") << 5 << 5 << 0 << false << false << false;
    QTest::newRow("hidden in 4 x 5: no action") << 4 << 5 << 0 << false << false << false;
    QTest::newRow("hidden in 3 x 4: no action") << 3 << 0 << 4 << false << false << false;
}

// Assistive tools press a field through its accessible action: exactly what
// a left click on it does, in a twin window that is clicked instead.
void AccessibilityTest::fieldsOfferAPress() {
    QFETCH(int, size);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(bool, markedFirst);
    QFETCH(bool, offers);
    QFETCH(bool, changes);
    WindowFixture f(19), twin(19);
    f.newPuzzle(size);
    twin.newPuzzle(size);
    if (row == -1)
        row = test::firstField(f.board(), Colour::Yellow).value().row;
    if (col == -1)
        col = f.openColumn(row);
    else if (col == -2)
        col = test::firstField(f.board(), Colour::Yellow, row).value().col;
    if (markedFirst) {
        f.clickField(row, col);
        twin.clickField(row, col);
    }
    QWidget* label = f.child(QStringLiteral("laGrid%1%2").arg(row).arg(col));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(label);
    QVERIFY(iface != nullptr && iface->actionInterface() != nullptr);
    QAccessibleActionInterface* actions = iface->actionInterface();
    const QString press = QAccessibleActionInterface::pressAction();
    QCOMPARE(actions->actionNames(), offers ? QStringList{press} : QStringList{});
    const std::string before = test::snapshotOf(f.board());

    actions->doAction(press);
    twin.clickField(row, col);

    QCOMPARE(test::snapshotOf(f.board()), test::snapshotOf(twin.board()));
    QCOMPARE(test::snapshotOf(f.board()) != before, changes);
    const QString wrong = f.widgetsDiffer();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

// The game's buttons and a box's OK keep what Qt's own interface says of a
// button: its name without the mnemonic's ampersand, the default button and
// its key, a press only while enabled, and focus for those that take it.
void AccessibilityTest::buttonsAsAScreenReaderMeetsThem() {
    WindowFixture f;
    auto* show = f.child<QPushButton>(QStringLiteral("btShow"));
    QAccessibleInterface* done =
        QAccessible::queryAccessibleInterface(f.child(QStringLiteral("btDone")));
    QCOMPARE(done->role(), QAccessible::Button);
    QCOMPARE(done->text(QAccessible::Name), QStringLiteral("Done"));
    QCOMPARE(done->actionInterface()->actionNames(),
             (QStringList{QAccessibleActionInterface::pressAction(),
                          QAccessibleActionInterface::setFocusAction()}));
    QVERIFY(!show->isEnabled());
    QVERIFY(!test::actionsOf(show).contains(QAccessibleActionInterface::pressAction()));

    QMessageBox box(QMessageBox::Information, QStringLiteral("Nolira"), QStringLiteral("text"),
                    QMessageBox::Ok);
    auto* okButton = qobject_cast<QPushButton*>(box.button(QMessageBox::Ok));
    okButton->setText(QStringLiteral("&OK"));
    okButton->setDefault(true);
    QAccessibleInterface* ok = QAccessible::queryAccessibleInterface(okButton);
    QCOMPARE(ok->text(QAccessible::Name), QStringLiteral("OK"));
    QVERIFY(ok->state().defaultButton);
    QCOMPARE(ok->text(QAccessible::Accelerator),
             QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText));
    okButton->setDefault(false);
    QVERIFY(!ok->state().defaultButton);
    QCOMPARE(ok->text(QAccessible::Accelerator), QStringLiteral("Alt+O"));
}

void AccessibilityTest::pressesLandInTheOrderGiven_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("first"); // row 0's first open field at the end
    QTest::newRow("a digit, then another field: the digit stays in the first")
        << "field 0; bt2; field 1"
        << "2";
    QTest::newRow("a field, then a digit") << "field 0; bt3"
                                           << "3";
    QTest::newRow("a digit, then the same field again") << "field 0; bt4; field 0"
                                                        << "r4";
    QTest::newRow("two digits, then Clear") << "field 0; bt1; bt3; btClear"
                                            << ".";
    QTest::newRow("Clear all, then a digit: written nowhere")
        << "field 0; bt1; field 1; btClearAll; bt2"
        << ".";
    QTest::newRow("the check, then a field and a digit") << "field 0; bt1; btDone; field 0; bt2"
                                                         << "2";
    QTest::newRow("a size and New by the menu, then a field")
        << "mOptionsSize 3 x 4; mPuzzle New; field 0"
        << "r";
}

// A screen reader or a switch gives one action after the other, as fast as it
// likes: each must take effect before the next, as each click of the mouse
// does. Here they follow with no event handled in between, then the window
// runs its events a while; a twin window gets the same steps as clicks.
void AccessibilityTest::pressesLandInTheOrderGiven() {
    QFETCH(QString, steps);
    QFETCH(QString, first);
    WindowFixture f(29), twin(29);
    for (const QString& step : steps.split(QStringLiteral("; "))) {
        if (step.startsWith(QStringLiteral("field "))) {
            const int row = step.mid(6).toInt();
            const QString name = QStringLiteral("laGrid%1%2").arg(row).arg(f.openColumn(row));
            test::press(f.child(name));
            twin.click(twin.child(name));
        } else if (step.startsWith(QStringLiteral("bt"))) {
            test::press(f.child(step));
            twin.press(step);
        } else {
            const QString menu = step.section(QLatin1Char(' '), 0, 0);
            const QString item = step.section(QLatin1Char(' '), 1);
            test::press(test::menuItem(f.child<QMenu>(menu), item));
            for (QAction* action : twin.child<QMenu>(menu)->actions())
                if (action->text() == item)
                    action->trigger();
        }
    }
    QTest::qWait(300); // longer than any delayed click

    QCOMPARE(QString::fromStdString(test::snapshotOf(f.board())),
             QString::fromStdString(test::snapshotOf(twin.board())));
    const Field& field = f.board().fields[0][f.openColumn(0)];
    QCOMPARE(QString::fromStdString(test::tokenFromField(field)), first);
    const QString wrong = f.widgetsDiffer();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void AccessibilityTest::everyMoveIsToldOnce_data() {
    QTest::addColumn<QString>("steps"); // the last one is the move told
    QTest::addColumn<QString>("news");  // %1, %2: the row and column of the last field, from 1
    QTest::newRow("a field clicked: selected") << "field 0"
                                               << "Row %1, column %2: empty, selected";
    QTest::newRow("a digit: the field and what it holds") << "field 0; bt3"
                                                          << "Row %1, column %2: 3, selected";
    QTest::newRow("another digit: what it holds now") << "field 0; bt3; bt1"
                                                      << "Row %1, column %2: 1, selected";
    QTest::newRow("Clear: empty") << "field 0; bt3; btClear"
                                  << "Row %1, column %2: empty, selected";
    QTest::newRow("the selected field clicked again: no longer selected")
        << "field 1; field 1"
        << "Row %1, column %2: empty, no longer selected";
    QTest::newRow("a field holding a digit clicked again: marked again")
        << "field 0; bt2; field 0"
        << "Row %1, column %2: 2, selected, marked again";
    QTest::newRow("a cleared field clicked again: marked again")
        << "field 0; bt2; btClear; field 0"
        << "Row %1, column %2: empty, selected, marked again";
    QTest::newRow("the marked-again field clicked: no longer selected")
        << "field 0; bt2; field 0; field 0"
        << "Row %1, column %2: 2, no longer selected";
    QTest::newRow("a field marked after the check, clicked: no longer marked")
        << "field 2; btDone; field 2"
        << "Row %1, column %2: empty, no longer marked";
    QTest::newRow("another field: the new one alone") << "field 0; field 2"
                                                      << "Row %1, column %2: empty, selected";
    QTest::newRow("a hint clicked: the hint, unchanged") << "hint"
                                                         << "Row %1, column %2: hint 0";
    QTest::newRow("a digit with no field selected") << "bt1"
                                                    << "No field is selected.";
    QTest::newRow("Clear with no field selected") << "field 0; btDone; btClear"
                                                  << "No field is selected.";
    QTest::newRow("Clear all: the board empty again") << "field 0; bt1; btClearAll"
                                                      << "The board is empty again.";
    QTest::newRow("Clear all on a board never written") << "btClearAll"
                                                        << "Nothing is written yet.";
    QTest::newRow("Clear all with a field marked, nothing written")
        << "field 0; btClearAll"
        << "Nothing is written yet. No field is selected.";
    QTest::newRow("Clear all after a digit was cleared again")
        << "field 0; bt1; btClear; btClearAll"
        << "Nothing is written yet. No "
           "field is selected.";
    QTest::newRow("a failed check: Show named") << "btDone"
                                                << "Show fills in the solution.";
    QTest::newRow("a failed check with an empty field selected: marked, not selected")
        << "field 2; btDone"
        << "Row %1, column %2: empty, marked, not selected. Show fills in the solution.";
    QTest::newRow("a failed check with a written field selected: no longer selected")
        << "field 2; bt1; btDone"
        << "Row %1, column %2: 1, no longer selected. Show fills in the solution.";
    QTest::newRow("a passed check: the written field no longer selected")
        << "solve; btDone"
        << "Row %1, column %2: %3, no longer selected.";
    QTest::newRow("Show: the solution shown") << "btDone; btShow"
                                              << "The solution is shown.";
    QTest::newRow("a size chosen: the next puzzle's") << "mOptionsSize 5 x 6"
                                                      << "Next puzzle: 5 x 6.";
    QTest::newRow("the size that stands chosen again") << "mOptionsSize 4 x 5"
                                                       << "Next puzzle: 4 x 5.";
    QTest::newRow("New: the puzzle and its size") << "mPuzzle New"
                                                  << "New 4 x 5 puzzle.";
    QTest::newRow("New of another size") << "mOptionsSize 3 x 4; mPuzzle New"
                                         << "New 3 x 4 puzzle.";
}

// Each move tells its news, whatever has the focus; the same news twice in a
// row is told twice; the status bar bears it after. Qt hands the events that
// tell it to a screen reader only while one listens, never on this platform:
// test_atspi hears over the bus that each move is told once, word for word.
void AccessibilityTest::everyMoveIsToldOnce() {
    QFETCH(QString, steps);
    QFETCH(QString, news);
    WindowFixture f(29);
    auto* announcer = f.window.findChild<Announcer*>();
    const QString untold = QStringLiteral("(no news of this move)");
    Cell last{-1, -1};
    for (const QString& step : steps.split(QStringLiteral("; "))) {
        announcer->announce(untold);
        if (step.startsWith(QStringLiteral("field "))) {
            const int row = step.mid(6).toInt();
            last = {row, f.openColumn(row)};
            f.clickField(last.row, last.col);
        } else if (step == QLatin1String("hint")) {
            last = test::firstField(f.board(), Colour::Yellow).value();
            f.clickField(last.row, last.col);
        } else if (step == QLatin1String("solve")) {
            f.playSolution(); // field by field: the last one written stays selected
            last = f.board().selection.value();
        } else if (step.startsWith(QStringLiteral("bt"))) {
            f.press(step);
        } else {
            const QString menu = step.section(QLatin1Char(' '), 0, 0);
            const QString item = step.section(QLatin1Char(' '), 1);
            for (QAction* action : f.child<QMenu>(menu)->actions())
                if (action->text() == item)
                    action->trigger();
        }
    }
    if (news.contains(QLatin1String("%3")))
        news = news.arg(last.row + 1)
                   .arg(last.col + 1)
                   .arg(QString::fromStdString(f.board().fields[last.row][last.col].text));
    else if (news.contains(QLatin1String("%1")))
        news = news.arg(last.row + 1).arg(last.col + 1);
    QCOMPARE(announcer->news(), news);
    QCOMPARE(accessibleText(announcer, QAccessible::Name), news);
}

// The announcer takes no room, no click and no focus, and says nothing
// before the first move: the window looks and works as it did.
void AccessibilityTest::theAnnouncerIsHeardNotSeen() {
    WindowFixture f;
    auto* announcer = f.window.findChild<Announcer*>();
    QVERIFY(announcer != nullptr);
    QVERIFY(announcer->isVisible());
    QVERIFY(announcer->size().isEmpty());
    QCOMPARE(announcer->focusPolicy(), Qt::NoFocus);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // The news is an announcement: nothing within the status bar.
    QVERIFY(announcer->children().isEmpty());
#else
    auto* notice = announcer->findChild<Announcement*>();
    QVERIFY(notice != nullptr);
    QVERIFY(notice->size().isEmpty());
    QCOMPARE(notice->focusPolicy(), Qt::NoFocus);
    QVERIFY(!notice->isVisible());
    QCOMPARE(QAccessible::queryAccessibleInterface(notice)->role(), QAccessible::Notification);
    QCOMPARE(QAccessible::queryAccessibleInterface(notice)->parent()->object(), announcer);
#endif
    QCOMPARE(announcer->news(), QString());
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(announcer);
    QCOMPARE(bar->role(), QAccessible::StatusBar);
    // Not showing to a screen reader, which reviews the screen without it;
    // the window's first child, where Orca 43's command for the status bar
    // finds one that is not showing.
    QVERIFY(bar->state().invisible);
    QCOMPARE(QAccessible::queryAccessibleInterface(&f.window)->child(0), bar);
    // Nothing of it where the player clicks.
    QCOMPARE(f.window.childAt(0, 0), f.window.menuBar());

    // The news takes the focus from nowhere.
    const QString focused = QApplication::focusWidget()->objectName();
    f.clickField(0, f.openColumn(0));
    test::press(f.child(QStringLiteral("bt1")));
    QCOMPARE(announcer->news(),
             QStringLiteral("Row 1, column %1: 1, selected").arg(f.openColumn(0) + 1));
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    // The status bar bears the last news, for a screen reader's command
    // that reads it again.
    QCOMPARE(bar->text(QAccessible::Name), announcer->news());
}

// The first news of a run shows the notice for the first time: it has its
// name as it shows, for a screen reader speaks the notice as it shows.
void AccessibilityTest::theFirstNewsIsNamedAsTheNoticeFirstShows() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QSKIP("Qt 6.8 announces the news: no notice shows");
#else
    WindowFixture f;
    auto* notice = f.window.findChild<Announcement*>();
    QVERIFY(notice != nullptr && notice->isHidden());
    struct NamesAtShow : QObject {
        QStringList names;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Show)
                names << static_cast<QWidget*>(watched)->accessibleName();
            return false;
        }
    } heard;
    notice->installEventFilter(&heard);
    const int col = f.openColumn(0);
    f.clickField(0, col);
    QCOMPARE(heard.names,
             QStringList{QStringLiteral("Row 1, column %1: empty, selected").arg(col + 1)});
    QVERIFY(notice->isVisible());
#endif
}

// The number buttons and Clear say in their descriptions which field they
// write into or empty, or that none is selected, however the selection came
// or went.
void AccessibilityTest::buttonsSayWhatTheyActOn() {
    WindowFixture f(7);
    const QStringList digits = {QStringLiteral("bt0"), QStringLiteral("bt1"),
                                QStringLiteral("bt2"), QStringLiteral("bt3"),
                                QStringLiteral("bt4"), QStringLiteral("bt5")};
    auto check = [&](const QString& digitsSay, const QString& clearSays) {
        for (const QString& digit : digits)
            QCOMPARE(accessibleText(f.child(digit), QAccessible::Description), digitsSay);
        QCOMPARE(accessibleText(f.child(QStringLiteral("btClear")), QAccessible::Description),
                 clearSays);
    };
    check(QStringLiteral("No field is selected."), QStringLiteral("No field is selected."));

    const int a = f.openColumn(1);
    f.clickField(1, a);
    check(QStringLiteral("Writes into row 2, column %1.").arg(a + 1),
          QStringLiteral("Empties row 2, column %1.").arg(a + 1));
    f.press(QStringLiteral("bt2"));
    check(QStringLiteral("Writes into row 2, column %1.").arg(a + 1),
          QStringLiteral("Empties row 2, column %1.").arg(a + 1));
    const int b = f.openColumn(2);
    f.clickField(2, b);
    check(QStringLiteral("Writes into row 3, column %1.").arg(b + 1),
          QStringLiteral("Empties row 3, column %1.").arg(b + 1));
    f.clickField(2, b); // the mark taken off
    check(QStringLiteral("No field is selected."), QStringLiteral("No field is selected."));
    f.clickField(2, b);
    f.press(QStringLiteral("btDone")); // the check drops the selection
    check(QStringLiteral("No field is selected."), QStringLiteral("No field is selected."));
    // The buttons that fix the other commands say nothing of the kind.
    QCOMPARE(accessibleText(f.child(QStringLiteral("btDone")), QAccessible::Description),
             QString());
}

// The size items are check boxes to a screen reader, which says "checked"
// and "not checked" of them, counted among their menu's children like any
// item (a screen reader passes over one it cannot find there); the other
// items stay menu items.
void AccessibilityTest::sizeItemsSayTheirMark() {
    WindowFixture f;
    QAccessibleInterface* sizes =
        QAccessible::queryAccessibleInterface(f.child<QMenu>(QStringLiteral("mOptionsSize")));
    QCOMPARE(sizes->role(), QAccessible::PopupMenu);
    QCOMPARE(sizes->childCount(), 3);
    auto marks = [&] {
        QString shown;
        for (int i = 0; i < sizes->childCount(); ++i) {
            QAccessibleInterface* item = sizes->child(i);
            if (item->role() != QAccessible::CheckBox || sizes->indexOfChild(item) != i ||
                item->parent()->object() != sizes->object())
                return QStringLiteral("item %1 is no check box of the menu").arg(i);
            shown += item->text(QAccessible::Name) + (item->state().checked
                                                          ? QStringLiteral(" checked; ")
                                                          : QStringLiteral(" not checked; "));
        }
        return shown;
    };
    QCOMPARE(marks(), QStringLiteral("3 x 4 not checked; 4 x 5 checked; 5 x 6 not checked; "));
    test::press(sizes->child(2));
    QCOMPARE(marks(), QStringLiteral("3 x 4 not checked; 4 x 5 not checked; 5 x 6 checked; "));

    QAccessibleInterface* puzzle =
        QAccessible::queryAccessibleInterface(f.child<QMenu>(QStringLiteral("mPuzzle")));
    QCOMPARE(puzzle->childCount(), 2);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(puzzle->child(i)->role(), QAccessible::MenuItem);
        QCOMPARE(puzzle->indexOfChild(puzzle->child(i)), i);
    }
    // The menu's own item, in the menu bar, opens it.
    QCOMPARE(puzzle->parent()->text(QAccessible::Name), QStringLiteral("Puzzle"));
    QCOMPARE(puzzle->parent()->actionInterface()->actionNames(),
             QStringList{QAccessibleActionInterface::showMenuAction()});
}

void AccessibilityTest::menuItemsAndTheirSubmenus_data() {
    QTest::addColumn<QString>("item");    // the QAction's object name
    QTest::addColumn<QString>("submenu"); // the menu it opens; empty for none
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("actions");
    const QString press = QAccessibleActionInterface::pressAction();
    const QString showMenu = QAccessibleActionInterface::showMenuAction();
    QTest::newRow("an item of a menu: a press, no child") << "mPuzzleNew"
                                                          << ""
                                                          << "New" << QStringList{press};
    QTest::newRow("an item that opens a submenu: its menu, the one child")
        << "mOptionsSize"
        << "mOptionsSize"
        << "Puzzle size" << QStringList{showMenu};
    QTest::newRow("an item of the menu bar: its menu, the one child")
        << "mPuzzle"
        << "mPuzzle"
        << "Puzzle" << QStringList{showMenu};
    QTest::newRow("the separator: no action, no child") << "MenuItem1"
                                                        << ""
                                                        << "" << QStringList{};
}

// A menu item's one child is the menu it opens, found by index and by place,
// and a leaf has none: a screen reader asks each item for its children.
void AccessibilityTest::menuItemsAndTheirSubmenus() {
    QFETCH(QString, item);
    QFETCH(QString, submenu);
    QFETCH(QString, name);
    QFETCH(QStringList, actions);
    WindowFixture f;
    auto* action = f.child<QAction>(item);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(action);
    QVERIFY(iface != nullptr && iface->isValid());
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(test::actionsOf(action), actions);
    QCOMPARE(iface->indexOfChild(nullptr), -1);
    QCOMPARE(iface->indexOfChild(iface->parent()), -1);
    const QRect itemOnScreen = iface->rect();
    if (submenu.isEmpty()) {
        QCOMPARE(iface->childCount(), 0);
        QVERIFY(iface->child(0) == nullptr);
        QVERIFY(iface->childAt(itemOnScreen.center().x(), itemOnScreen.center().y()) == nullptr);
        return;
    }
    auto* menu = f.child<QMenu>(submenu);
    QCOMPARE(iface->childCount(), 1);
    QAccessibleInterface* child = iface->child(0);
    QVERIFY(child != nullptr);
    QCOMPARE(child->object(), menu);
    QVERIFY(iface->child(1) == nullptr);
    QCOMPARE(iface->indexOfChild(child), 0);
    QCOMPARE(child->parent()->object(), action);
    // Where the menu shows, the point is its; beside it, nobody's.
    menu->popup(f.window.mapToGlobal(QPoint(600, 100)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    const QRect menuOnScreen = child->rect();
    QVERIFY(!menuOnScreen.isEmpty());
    QVERIFY(iface->childAt(menuOnScreen.center().x(), menuOnScreen.center().y()) == child);
    QVERIFY(iface->childAt(menuOnScreen.left() - 1, menuOnScreen.top() - 1) == nullptr);
    menu->hide();
}

// A menu's items show to a screen reader while their menu shows, and the
// item under the keyboard's focus in a menu or the menu bar says so.
void AccessibilityTest::menuItemsSayWhereTheyShow() {
    WindowFixture f;
    auto* puzzle = f.child<QMenu>(QStringLiteral("mPuzzle"));
    auto state = [&](const QString& name) {
        return QAccessible::queryAccessibleInterface(f.child<QAction>(name))->state();
    };
    QVERIFY(!state(QStringLiteral("mPuzzle")).invisible); // in the menu bar
    QVERIFY(state(QStringLiteral("mPuzzleNew")).invisible);
    QVERIFY(!state(QStringLiteral("mPuzzle")).focused);

    f.window.menuBar()->setActiveAction(puzzle->menuAction());
    QVERIFY(QTest::qWaitForWindowExposed(puzzle));
    QVERIFY(state(QStringLiteral("mPuzzle")).focused);
    QVERIFY(!state(QStringLiteral("mOptions")).focused);
    QVERIFY(!state(QStringLiteral("mPuzzleNew")).invisible);
    puzzle->setActiveAction(f.child<QAction>(QStringLiteral("mPuzzleExit")));
    QVERIFY(state(QStringLiteral("mPuzzleExit")).focused);
    QVERIFY(!state(QStringLiteral("mPuzzleNew")).focused);

    puzzle->hide();
    QTRY_VERIFY(state(QStringLiteral("mPuzzleNew")).invisible);
    f.child<QAction>(QStringLiteral("mHelp"))->setVisible(false);
    QVERIFY(state(QStringLiteral("mHelp")).invisible);
}

NOLIRA_TEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
