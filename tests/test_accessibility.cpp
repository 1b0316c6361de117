// The game as a screen reader, switch access or voice control meets it, in
// the program's own process: what each field and button says and offers,
// names that follow the play, a field's press as a click, and presses given
// at pace landing in order. test_atspi plays it over the accessibility bus.
#include "accessibility.h"
#include "application.h"
#include "assistive.h"
#include "selection.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMessageBox>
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
    void fieldsOfferAPress_data();
    void fieldsOfferAPress();
    void buttonsAsAScreenReaderMeetsThem();
    void pressesLandInTheOrderGiven_data();
    void pressesLandInTheOrderGiven();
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
    // Hidden in 4 x 5: left out of what a screen reader reads.
    QVERIFY(QAccessible::queryAccessibleInterface(f.child(QStringLiteral("laGrid55")))
                ->state()
                .invisible);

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

QTEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
