// A puzzle played with the mouse, clicked through the window: fields marked
// and unmarked, digits written and replaced, Clear and Clear all, the clicks
// that must do nothing, every field's answer to a click at each size, the
// sum row, and Done, its verdict and Show with the buttons they switch.
#include "application.h"
#include "puzzle_sizes.h"
#include "selection.h"
#include "test_main.h"
#include "window_fixture.h"

#include <QAction>
#include <QtTest>
#include <vector>

using namespace nolira;
using test::WindowFixture;

class BoardClicksTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void aShortGameThroughRealClicks();
    void clicksThatMustDoNothing_data();
    void clicksThatMustDoNothing();
    void everyFieldAnswersItsClick_data();
    void everyFieldAnswersItsClick();
    void newPuzzleDropsTheSelection();
    void sumRowTakesNoMark_data();
    void sumRowTakesNoMark();
    void checkPhases_data();
    void checkPhases();
};

void BoardClicksTest::initTestCase() {
    setUpApplication();
}

void BoardClicksTest::aShortGameThroughRealClicks() {
    WindowFixture f(5);
    // Find two fields that are not hints in row 0.
    std::vector<int> open;
    for (int c = 0; c <= 4; ++c)
        if (f.board().fields[0][c].colour == Colour::White)
            open.push_back(c);
    QVERIFY(open.size() >= 2);
    const int a = open[0], b = open[1];
    const Field& fa = f.board().fields[0][a];
    const Field& fb = f.board().fields[0][b];

    f.clickField(0, a); // mark
    QCOMPARE(fa.colour, Colour::Red);
    f.press(QStringLiteral("bt2")); // write
    QCOMPARE(fa.text, std::string("2"));
    QCOMPARE(fa.colour, Colour::Lime);
    f.press(QStringLiteral("bt4")); // replace
    QCOMPARE(fa.text, std::string("4"));
    f.clickField(0, b); // move the mark: a keeps its digit, turns lime
    QCOMPARE(fa.colour, Colour::Lime);
    QCOMPARE(fb.colour, Colour::Red);
    f.press(QStringLiteral("bt0"));
    f.press(QStringLiteral("btClear")); // clear
    QCOMPARE(fb.text, std::string());
    QCOMPARE(fb.colour, Colour::White);
    f.press(QStringLiteral("bt1"));
    f.clickField(0, b); // lime and selected: red again
    QCOMPARE(fb.colour, Colour::Red);
    f.clickField(0, b); // deselect
    QCOMPARE(fb.colour, Colour::Lime);
    QCOMPARE(f.board().selection, test::kNoSelection);
    f.clickField(1, 0);
    f.press(QStringLiteral("btClearAll"));
    QCOMPARE(fa.text, std::string());
    QCOMPARE(fb.text, std::string());
    QCOMPARE(f.board().selection, test::kNoSelection);
    const QString wrong = f.widgetsDiffer();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void BoardClicksTest::clicksThatMustDoNothing_data() {
    // Where the button goes down and where it comes up: a control's name, or
    // "field R" / "square R" for the text or the shape of row R's first field
    // that is not a hint; at `at` inside it, or its middle for (-1, -1).
    QTest::addColumn<QString>("press");
    QTest::addColumn<QPoint>("pressAt");
    QTest::addColumn<QString>("release");
    QTest::addColumn<QPoint>("releaseAt");
    const QPoint middle(-1, -1);

    QTest::newRow("the top strip of a field: the shape's")
        << "square 1" << QPoint(30, 4) << "square 1" << QPoint(30, 4);
    QTest::newRow("the bottom strip of a field")
        << "square 1" << QPoint(30, 55) << "square 1" << QPoint(30, 55);
    QTest::newRow("a field hidden in 4 x 5") << "shGrid05" << middle << "shGrid05" << middle;
    QTest::newRow("number 5, disabled in 4 x 5") << "bt5" << middle << "bt5" << middle;
    QTest::newRow("down on a field, up on another") << "field 1" << middle << "field 2" << middle;
    QTest::newRow("down on a field, up off the grid")
        << "field 1" << middle << "client" << QPoint(384, 300);
    QTest::newRow("down on a field, up on a button") << "field 1" << middle << "bt1" << middle;
    QTest::newRow("down on a button, up on a field") << "bt1" << middle << "field 1" << middle;
}

// With a field selected, so that a stray press of a number button would
// write into it.
void BoardClicksTest::clicksThatMustDoNothing() {
    QFETCH(QString, press);
    QFETCH(QPoint, pressAt);
    QFETCH(QString, release);
    QFETCH(QPoint, releaseAt);
    WindowFixture f(5);
    auto point = [&](const QString& where, QPoint at) {
        const QStringList words = where.split(QLatin1Char(' '));
        QWidget* widget = nullptr;
        if (words.size() == 2) {
            const int row = words[1].toInt();
            const QString prefix = words[0] == QStringLiteral("field") ? QStringLiteral("laGrid")
                                                                       : QStringLiteral("shGrid");
            widget = f.child(prefix + QStringLiteral("%1%2").arg(row).arg(f.openColumn(row)));
        } else {
            widget = f.child(where);
        }
        return widget->mapTo(&f.window, at == QPoint(-1, -1) ? widget->rect().center() : at);
    };
    f.clickField(0, f.openColumn(0));
    const std::string before = test::snapshotOf(f.board());

    QTest::mousePress(f.window.windowHandle(), Qt::LeftButton, {}, point(press, pressAt));
    QTest::mouseMove(f.window.windowHandle(), point(release, releaseAt));
    QTest::mouseRelease(f.window.windowHandle(), Qt::LeftButton, {}, point(release, releaseAt));

    QCOMPARE(test::snapshotOf(f.board()), before);
}

void BoardClicksTest::everyFieldAnswersItsClick_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("row");
    for (int size = kMinSize; size <= kMaxSize; ++size) {
        for (int row = 0; row <= size; ++row) {
            const QString name =
                row < size ? QStringLiteral("%1, row %2") : QStringLiteral("%1, sum row %2");
            QTest::newRow(qPrintable(name.arg(test::sizeName(size)).arg(row))) << size << row;
        }
    }
}

// Clicked through the window, as a player does: a puzzle-row field that is
// not a hint turns red and becomes the selection; a hint and a sum stay.
void BoardClicksTest::everyFieldAnswersItsClick() {
    QFETCH(int, size);
    QFETCH(int, row);
    WindowFixture f(31);
    f.newPuzzle(size);
    for (int col = 0; col <= size; ++col) {
        const std::string before = test::snapshotOf(f.board());
        // The puzzle's own hints, not the colours the fields show.
        const bool marks = row < size && !f.board().given[row][col];
        f.clickField(row, col);
        const QByteArray where = QStringLiteral("column %1").arg(col).toLatin1();
        if (marks) {
            QVERIFY2(f.board().fields[row][col].colour == Colour::Red, where);
            QVERIFY2(f.board().selection == test::selected(row, col), where);
        } else {
            QVERIFY2(test::snapshotOf(f.board()) == before, where);
        }
    }
}

void BoardClicksTest::newPuzzleDropsTheSelection() {
    WindowFixture f(8);
    const int col = f.openColumn(0);
    f.clickField(0, col);
    f.child<QAction>(QStringLiteral("mPuzzleNew"))->trigger();
    const std::string fresh = test::snapshotOf(f.board());
    QCOMPARE(f.board().selection, test::kNoSelection);
    for (int d = 0; d <= 4; ++d)
        f.press(QStringLiteral("bt%1").arg(d));
    f.press(QStringLiteral("btClear"));
    QCOMPARE(test::snapshotOf(f.board()), fresh);
}

void BoardClicksTest::sumRowTakesNoMark_data() {
    test::addSizeRows();
}

// Neither a shown nor a hidden sum takes a mark, so the buttons never write
// into the sum row: in 3 x 4 and 4 x 5 it lies among the rows whose fields
// answer clicks.
void BoardClicksTest::sumRowTakesNoMark() {
    QFETCH(int, size);
    WindowFixture f(9);
    f.newPuzzle(size);
    const std::string before = test::snapshotOf(f.board());
    for (int c = 0; c <= size; ++c) {
        f.clickField(size, c);
        f.press(QStringLiteral("bt1"));
        f.press(QStringLiteral("btClear"));
    }
    QCOMPARE(test::snapshotOf(f.board()), before);
}

void BoardClicksTest::checkPhases_data() {
    QTest::addColumn<bool>("play");
    QTest::addColumn<bool>("show");
    QTest::addColumn<QString>("message");
    QTest::newRow("solved") << true << false << "You have successfully solved this Nolira puzzle!";
    QTest::newRow("failed") << false << false
                            << "Sorry. Your numbers are no valid solution of this Nolira puzzle !";
    QTest::newRow("solution shown")
        << false << true << "Sorry. Your numbers are no valid solution of this Nolira puzzle !";
}

void BoardClicksTest::checkPhases() {
    QFETCH(bool, play);
    QFETCH(bool, show);
    QFETCH(QString, message);
    WindowFixture f(21);
    if (play)
        f.playSolution();
    const int col = f.openColumn(1);
    f.clickField(1, col);
    const Colour marked = f.board().fields[1][col].colour;

    f.desktop.keepOpen = true;
    f.press(QStringLiteral("btDone"));

    QCOMPARE(int(f.desktop.messages.size()), 1);
    QCOMPARE(f.desktop.messages[0].title, QStringLiteral("Nolira"));
    QCOMPARE(f.desktop.messages[0].text, message);
    // While the box is open the window shows the buttons as they were: Done,
    // Clear all and 4 on, Show and 5 off. The selection is already gone.
    QVERIFY(f.desktop.boxOpen());
    QCOMPARE(f.buttonsShown(), QStringLiteral("10110"));
    QCOMPARE(f.board().selection, test::kNoSelection);
    f.desktop.closeBox();
    QCOMPARE(f.buttonsShown(), play ? QStringLiteral("00010") : QStringLiteral("01010"));
    QCOMPARE(f.board().selection, test::kNoSelection);
    QCOMPARE(f.board().fields[1][col].colour, marked); // not recoloured
    QCOMPARE(f.board().enabled(), (Commands{false, !play, false, true, false}));

    if (show) {
        f.press(QStringLiteral("btShow"));
        QCOMPARE(f.board().enabled(), (Commands{false, false, false, true, false}));
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c <= 4; ++c)
                QCOMPARE(f.board().fields[r][c].text, std::to_string(f.board().solution[r][c]));
    }
    f.press(QStringLiteral("btDone")); // disabled: no second verdict
    QCOMPARE(int(f.desktop.messages.size()), 1);
    const QString wrong = f.widgetsDiffer();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    f.child<QAction>(QStringLiteral("mPuzzleNew"))->trigger();
    QCOMPARE(f.board().enabled(), (Commands{true, false, true, true, false}));
}

NOLIRA_TEST_MAIN(BoardClicksTest)
#include "test_board_clicks.moc"
