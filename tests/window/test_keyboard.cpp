// The keyboard: Tab visits the buttons in their order, space, Return and
// Enter press the focused one, a disabled button takes no key, and digits
// typed go nowhere.
#include "application.h"
#include "selection.h"
#include "test_main.h"
#include "window_fixture.h"

#include <QApplication>
#include <QPushButton>
#include <QtTest>
#include <tuple>

using namespace nolira;
using test::WindowFixture;

// Sends key events to a real window and reads the result from the game's board, the focus and the
// recorded messages. Two of the tests walk or press the enabled buttons, and the third sends keys
// to disabled ones. Each row builds its own WindowFixture and then waits for the window to become
// active, because Qt reports no focus widget until then. The _data functions supply the rows, and
// the function of the same name without the suffix runs once for each.
class KeyboardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void tabVisitsTheButtonsInOrder_data();
    void tabVisitsTheButtonsInOrder();
    void keysPressTheFocusedButton_data();
    void keysPressTheFocusedButton();
    void keysPressNoDisabledButton_data();
    void keysPressNoDisabledButton();
};

void KeyboardTest::initTestCase() {
    setUpApplication();
}

// The order is a ring written from its starting button: Tab on the last name leads back to the
// first. The solved and failed rows of one size are alike, as Show is skipped even when it is
// enabled.
void KeyboardTest::tabVisitsTheButtonsInOrder_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("phase");
    QTest::addColumn<QString>("order"); // from Done, or the first enabled after it
    // After a check Done and Clear all are off; Show, on after a failed one,
    // is no stop.
    QTest::newRow("3 x 4, playing") << 3 << "playing"
                                    << "btDone bt1 bt2 bt3 btClear btClearAll bt0";
    QTest::newRow("3 x 4, solved") << 3 << "solved"
                                   << "bt1 bt2 bt3 btClear bt0";
    QTest::newRow("3 x 4, failed") << 3 << "failed"
                                   << "bt1 bt2 bt3 btClear bt0";
    QTest::newRow("4 x 5, playing") << 4 << "playing"
                                    << "btDone bt1 bt2 bt3 bt4 btClear btClearAll bt0";
    QTest::newRow("4 x 5, solved") << 4 << "solved"
                                   << "bt1 bt2 bt3 bt4 btClear bt0";
    QTest::newRow("4 x 5, failed") << 4 << "failed"
                                   << "bt1 bt2 bt3 bt4 btClear bt0";
    QTest::newRow("5 x 6, playing") << 5 << "playing"
                                    << "btDone bt1 bt2 bt3 bt4 bt5 btClear btClearAll bt0";
    QTest::newRow("5 x 6, solved") << 5 << "solved"
                                   << "bt1 bt2 bt3 bt4 bt5 btClear bt0";
    QTest::newRow("5 x 6, failed") << 5 << "failed"
                                   << "bt1 bt2 bt3 bt4 bt5 btClear bt0";
}

void KeyboardTest::tabVisitsTheButtonsInOrder() {
    QFETCH(int, size);
    QFETCH(QString, phase);
    QFETCH(QString, order);
    WindowFixture f(23);
    // Without an active window QApplication::focusWidget() is null, and the loops below
    // dereference it.
    f.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    QCOMPARE(QApplication::focusWidget(), f.child(QStringLiteral("btDone")));
    f.newPuzzle(size);
    // The phases build on each other: "solved" fills in the solution and then presses Done,
    // "failed" presses Done on the puzzle as it came, and "playing" does neither.
    if (phase == QStringLiteral("solved"))
        f.playSolution();
    if (phase != QStringLiteral("playing"))
        f.press(QStringLiteral("btDone"));
    // Confirms that the check ended the way the row says before any order is compared.
    QCOMPARE(f.child<QPushButton>(QStringLiteral("btShow"))->isEnabled(),
             phase == QStringLiteral("failed"));
    // ClickFocus takes the focus from the mouse but not from Tab, which keeps Show out of the ring
    // even while it is enabled.
    QCOMPARE(f.child(QStringLiteral("btShow"))->focusPolicy(), Qt::ClickFocus);

    const QStringList expected = order.split(QLatin1Char(' '));
    // The start is set by hand, since Done is disabled after a check and cannot hold the focus.
    f.child(expected.first())->setFocus();
    QStringList forward, backward;
    for (int i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        forward << QApplication::focusWidget()->objectName();
    }
    // Names are noted after each Tab, so the list starts at the second button and ends at the
    // first: "bt1 bt2 bt3 btClear bt0" is seen as "bt2 bt3 btClear bt0 bt1".
    QCOMPARE(forward, expected.mid(1) << expected.first());
    for (int i = 0; i < expected.size(); ++i) {
        // Here the name is noted before the key and put in front. Going back from bt1 meets bt1,
        // bt0, btClear, bt3, bt2, which prepending turns into the same rotated list as above.
        backward.prepend(QApplication::focusWidget()->objectName());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    }
    QCOMPARE(backward, expected.mid(1) << expected.first());

    // Digits typed go nowhere: only the buttons write (see the key table).
    const int col = f.openColumn(0);
    f.clickField(0, col);
    const std::string text = f.board().fields[0][col].text;
    // bt3 is enabled in every row, and 3 is among the keys typed, so even the focused button's own
    // digit must not press it.
    f.child(QStringLiteral("bt3"))->setFocus();
    for (Qt::Key key : {Qt::Key_7, Qt::Key_3, Qt::Key_0})
        QTest::keyClick(QApplication::focusWidget(), key);
    QCOMPARE(f.board().fields[0][col].text, text);
    // The clicked field stays Red; one that a button has written to is Lime in
    // keysPressTheFocusedButton.
    QCOMPARE(f.board().fields[0][col].colour, Colour::Red);
}

// Crosses three keys with nine buttons into 27 rows, named like "space on btDone". Keys and
// modifiers travel as int and are cast back where the key is sent. Enter carries the keypad
// modifier, which sets it apart from Return.
void KeyboardTest::keysPressTheFocusedButton_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    const std::tuple<const char*, int, int> keys[] = {{"space", Qt::Key_Space, Qt::NoModifier},
                                                      {"Return", Qt::Key_Return, Qt::NoModifier},
                                                      {"Enter", Qt::Key_Enter, Qt::KeypadModifier}};
    const char* buttons[] = {"btDone", "bt0", "bt1",     "bt2",       "bt3",
                             "bt4",    "bt5", "btClear", "btClearAll"};
    for (const auto& [keyName, key, modifiers] : keys)
        for (const char* button : buttons)
            QTest::newRow(qPrintable(
                QStringLiteral("%1 on %2").arg(QLatin1String(keyName), QLatin1String(button))))
                << QString::fromLatin1(button) << key << modifiers;
}

// The keyboard reaches the game only through the focused button, and any of
// the three keys presses it. A 5 x 6 puzzle, so that every button is enabled;
// the selected field is no hint, so every press leaves a mark.
void KeyboardTest::keysPressTheFocusedButton() {
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    WindowFixture f(17);
    f.newPuzzle(5);
    f.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    const int col = f.openColumn(2);
    // A reference, not a copy: the checks after the key press must see the field as the press left
    // it.
    const Field& field = f.board().fields[2][col];
    f.clickField(2, col);
    // The prefix matches both btClear and btClearAll. They need a filled field first, or an empty
    // one afterwards would prove nothing.
    const bool clears = button.startsWith(QStringLiteral("btClear"));
    if (clears)
        f.press(QStringLiteral("bt4")); // something to clear
    QWidget* target = f.child(button);
    target->setFocus();
    QCOMPARE(QApplication::focusWidget(), target);

    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    if (button == QStringLiteral("btDone")) {
        QCOMPARE(int(f.desktop.messages.size()), 1);
        QCOMPARE(f.buttonsShown(), QStringLiteral("01011")); // failed: Show on, Done off
    } else if (clears) {
        QCOMPARE(field.text, std::string());
        QCOMPARE(field.colour, Colour::White);
        // Clear keeps the field selected, while Clear all drops the selection too.
        QCOMPARE(f.board().selection,
                 button == QStringLiteral("btClear") ? test::selected(2, col) : test::kNoSelection);
    } else {
        // The digit is the name without its "bt": bt3 must write "3".
        QCOMPARE(QString::fromStdString(field.text), button.mid(2));
        QCOMPARE(field.colour, Colour::Lime);
    }
}

void KeyboardTest::keysPressNoDisabledButton_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::newRow("Return on 5, disabled in 4 x 5") << "bt5" << int(Qt::Key_Return);
    QTest::newRow("space on 5, disabled in 4 x 5") << "bt5" << int(Qt::Key_Space);
    QTest::newRow("Return on Done, disabled after the check") << "btDone" << int(Qt::Key_Return);
    QTest::newRow("space on Done, disabled after the check") << "btDone" << int(Qt::Key_Space);
}

void KeyboardTest::keysPressNoDisabledButton() {
    QFETCH(QString, button);
    QFETCH(int, key);
    WindowFixture f(17);
    f.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    // Done is pressed in the bt5 rows as well, so each row starts with exactly one message
    // recorded.
    f.press(QStringLiteral("btDone")); // the check: Done is off from now on
    f.clickField(0, f.openColumn(0));
    // Taken after the click, because selecting a field changes the board as well.
    const std::string before = test::snapshotOf(f.board());
    QWidget* target = f.child(button);
    QVERIFY(!target->isEnabled());
    // Qt gives no focus to a disabled widget. The key below is sent straight to the button all the
    // same, so it is the disabled state that has to stop it.
    target->setFocus();
    QVERIFY(QApplication::focusWidget() != target);

    QTest::keyClick(target, Qt::Key(key));

    QCOMPARE(test::snapshotOf(f.board()), before);
    // Still the one message from the press above; a second would mean that Done had run another
    // check.
    QCOMPARE(int(f.desktop.messages.size()), 1);
}

NOLIRA_TEST_MAIN(KeyboardTest)
#include "test_keyboard.moc"
