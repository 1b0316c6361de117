/*
 * Checks what clicks, digit presses, clearing everything and laying out a new puzzle do to the
 * board and its selection. Most tests build a board from one line of text, set the selection
 * separately, make the call and compare the board printed back with the expected line. The first
 * test covers that text form itself, since the others lean on it. The selection and the red colour
 * are separate state: a field can be red without being the target of a write, and a target can be
 * lime or white. The last two tests use seeded random puzzles instead of written boards.
 */
#include "board_text.h"
#include "puzzle.h"
#include "selection.h"
#include "test_main.h"

#include <QtTest>

namespace nolira {

// How QCOMPARE prints what a click did (found by argument-dependent lookup).
inline char* toString(Click click) {
    // The enumerator's number is the index, so these names must stand in the order in which Click
    // declares its values. A new value needs its name here at the same position.
    static constexpr const char* kNames[] = {"Ignored", "Marked", "MarkedAgain", "Unselected",
                                             "Unmarked"};
    // Qt Test releases the returned string with delete[], so it has to be a heap copy and not a
    // pointer into the table.
    return qstrdup(kNames[static_cast<int>(click)]);
}

} // namespace nolira

using namespace nolira;
using test::boardFromText;
using test::textFromBoard;

namespace {
// Three rows of four white fields, then the sum row. The bare c in column 2 is a hidden sum; the
// other three show 5, 4 and 2.
constexpr char kEmpty3[] = ". . . . / . . . . / . . . . / c5 c4 c c2";
// The same empty board, except that the first sum shows 1 while 6 is stored, so shown text and
// solution can be told apart.
constexpr char kEmpty3_1[] = ". . . . / . . . . / . . . . / c1=6 c4 c c2";
} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus _data, so the two
// names must change together. The short game has no such partner and runs once.
class EntryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void boardTextReadsBackWhatItWrites_data();
    void boardTextReadsBackWhatItWrites();
    void selectField_data();
    void selectField();
    void writeField_data();
    void writeField();
    void clearAllKeepsHintsAndSumsAndDropsTheSelection_data();
    void clearAllKeepsHintsAndSumsAndDropsTheSelection();
    void aShortGameOfClicksAndPresses();
    void newPuzzleDropsTheSelection_data();
    void newPuzzleDropsTheSelection();
    void shownSumsCannotBeMarked_data();
    void shownSumsCannotBeMarked();
};

void EntryTest::boardTextReadsBackWhatItWrites_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sums"); // stored sums of the sum row, "-" where hidden
    QTest::newRow("every kind of field") << ". w3 3 l / y y5 r r3 / c c2 - . / c5 c4 c c12"
                                         << "5 4 - 12";
    // c1=6 prints a 1 but stores 6, so the expected list starts with 6. Reading the sum from the
    // shown text would give 1.
    QTest::newRow("a shown sum over another stored sum") << kEmpty3_1 << "6 4 - 2";
    // The dash after the equals sign marks the sum as hidden although the field holds the text 1,
    // so the list has "-" there, as it has for the plain c.
    QTest::newRow("a hidden sum showing a text") << ". . . . / . . . . / . . . . / c1=- c4 c c2"
                                                 << "- 4 - 2";
    QTest::newRow("a shown sum showing nothing") << ". . . . / . . . . / . . . . / c=5 c4 c c2"
                                                 << "5 4 - 2";
}

// The boards of every other test are written this way: what is printed must
// read back as the same board, and the sum row must say what is stored.
void EntryTest::boardTextReadsBackWhatItWrites() {
    QFETCH(QString, text);
    QFETCH(QString, sums);
    const Board board = boardFromText(text.toStdString());
    QCOMPARE(QString::fromStdString(textFromBoard(board)), text);
    QStringList stored;
    // The sum row has index size and one column more than size: for size 3 this reads columns 0 to
    // 3 of row 3. In that row, given means that the sum is shown.
    for (int c = 0; c <= board.size; ++c)
        stored << (board.given[board.size][c] ? QString::number(board.solution[board.size][c])
                                              : QStringLiteral("-"));
    QCOMPARE(stored.join(QLatin1Char(' ')), sums);
}

// Each row names the board and selection before the click, then both afterwards. The points put
// the column first, while the board's arrays and Cell put the row first, so QPoint(0, 3) is the
// first field of the sum row.
void EntryTest::selectField_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QPoint>("selection"); // (column, row); (-1, -1) for none
    QTest::addColumn<QPoint>("clicked");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QPoint>("selectionAfter");
    QTest::addColumn<bool>("answers"); // whether the click changes anything
    QTest::addColumn<Click>("result"); // what selectField() says it did
    const QPoint none(-1, -1);

    QTest::newRow("white, nothing selected: marked")
        << "r . . . / . . . . / . . . . / c5 c4 c c2" << none << QPoint(1, 1)
        << "r . . . / . r . . / . . . . / c5 c4 c c2" << QPoint(1, 1) << true << Click::Marked;
    QTest::newRow("white: the old selection turns white")
        << "r . . . / . . . . / . . . . / c5 c4 c c2" << QPoint(0, 0) << QPoint(1, 1)
        << ". . . . / . r . . / . . . . / c5 c4 c c2" << QPoint(1, 1) << true << Click::Marked;
    QTest::newRow("white: the old selection with a digit turns lime")
        << "r3 . . . / . . . . / . . . . / c5 c4 c c2" << QPoint(0, 0) << QPoint(1, 0)
        << "3 r . . / . . . . / . . . . / c5 c4 c c2" << QPoint(1, 0) << true << Click::Marked;
    // Guards against taking 0 for an empty field: losing the selection must leave a lime 0, not a
    // white field.
    QTest::newRow("white: a red 0 is a digit, it turns lime")
        << "r0 . . . / . . . . / . . . . / c5 c4 c c2" << QPoint(0, 0) << QPoint(1, 0)
        << "0 r . . / . . . . / . . . . / c5 c4 c c2" << QPoint(1, 0) << true << Click::Marked;
    QTest::newRow("the lime selected field: red again, still selected")
        << "3 . . . / . . . . / . . . . / c5 c4 c c2" << QPoint(0, 0) << QPoint(0, 0)
        << "r3 . . . / . . . . / . . . . / c5 c4 c c2" << QPoint(0, 0) << true
        << Click::MarkedAgain;
    QTest::newRow("a lime field: marked, the selection moves")
        << "r . . . / . 2 . . / . . . . / c5 c4 c c2" << QPoint(0, 0) << QPoint(1, 1)
        << ". . . . / . r2 . . / . . . . / c5 c4 c c2" << QPoint(1, 1) << true << Click::Marked;
    QTest::newRow("red, empty: white and no selection")
        << "r . . . / . . . . / . . . . / c5 c4 c c2" << QPoint(0, 0) << QPoint(0, 0)
        << ". . . . / . . . . / . . . . / c5 c4 c c2" << none << true << Click::Unselected;
    QTest::newRow("red with a digit: lime and no selection")
        << "r2 . . . / . . . . / . . . . / c5 c4 c c2" << QPoint(0, 0) << QPoint(0, 0)
        << "2 . . . / . . . . / . . . . / c5 c4 c c2" << none << true << Click::Unselected;
    // Two fields are red here but the selection is the one in column 0. Clicking the red 3 in
    // column 2 turns that field lime and drops the selection, yet column 0 keeps its red colour
    // with no selection behind it.
    QTest::newRow("red but not the selection: the selection is dropped and stays red")
        << "r . r3 . / . . . . / . . . . / c5 c4 c c2" << QPoint(0, 0) << QPoint(2, 0)
        << "r . 3 . / . . . . / . . . . / c5 c4 c c2" << none << true << Click::Unmarked;
    QTest::newRow("a hint: nothing")
        << "y . . . / . . . . / . . . . / c5 c4 c c2" << none << QPoint(0, 0)
        << "y . . . / . . . . / . . . . / c5 c4 c c2" << none << false << Click::Ignored;
    QTest::newRow("a hint: the selection stays red and selected")
        << "y r . . / . . . . / . . . . / c5 c4 c c2" << QPoint(1, 0) << QPoint(0, 0)
        << "y r . . / . . . . / . . . . / c5 c4 c c2" << QPoint(1, 0) << false << Click::Ignored;
    QTest::newRow("a shown sum: nothing")
        << "y r . . / . . . . / . . . . / c5 c4 c c2" << QPoint(1, 0) << QPoint(0, 3)
        << "y r . . / . . . . / . . . . / c5 c4 c c2" << QPoint(1, 0) << false << Click::Ignored;
    QTest::newRow("a hidden sum: nothing")
        << ". . . . / . . . . / . . . . / c5 c4 c c2" << none << QPoint(2, 3)
        << ". . . . / . . . . / . . . . / c5 c4 c c2" << none << false << Click::Ignored;
    // Column 2, row 1 is expected to turn red. With the indices swapped the click would land on
    // row 2, column 1, which is also a white field, so the printed board is what tells the two
    // apart.
    QTest::newRow("row first: (1, 2) is not (2, 1)")
        << kEmpty3 << none << QPoint(2, 1) << ". . . . / . . r . / . . . . / c5 c4 c c2"
        << QPoint(2, 1) << true << Click::Marked;
}

void EntryTest::selectField() {
    QFETCH(QString, before);
    QFETCH(QPoint, selection);
    QFETCH(QPoint, clicked);
    QFETCH(QString, after);
    QFETCH(QPoint, selectionAfter);
    QFETCH(bool, answers);
    QFETCH(Click, result);
    Board board = boardFromText(before.toStdString());
    board.selection = test::selectionAt(selection);
    const Board unchanged = board;
    // Asked before the click, because the answer depends on the field as it stands and the click
    // may change its colour.
    QCOMPARE(answersClick(board.fields[clicked.y()][clicked.x()]), answers);

    // The nolira:: prefix is needed because the test slot of the same name hides the free function
    // inside this class. The point is turned round here: y is the row and goes first.
    QCOMPARE(nolira::selectField(board, {clicked.y(), clicked.x()}), result);

    QCOMPARE(QString::fromStdString(textFromBoard(board)), after);
    // The text covers the active area, so the whole field array is compared as well to catch a
    // change outside it.
    QVERIFY(board.fields == boardFromText(after.toStdString()).fields);
    QCOMPARE(board.selection, test::selectionAt(selectionAfter));
    // What a screen reader is offered agrees with what the click does.
    QCOMPARE(board.fields != unchanged.fields || board.selection != unchanged.selection, answers);
}

void EntryTest::writeField_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QPoint>("selection");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");

    // The field is red but nothing is selected, so the 2 must go nowhere: a write follows the
    // selection and not the colour.
    QTest::newRow("no selection: nothing, not even on a red field")
        << "r . . . / . . . . / . . . . / c5 c4 c c2" << QPoint(-1, -1) << "2"
        << "r . . . / . . . . / . . . . / c5 c4 c c2";
    QTest::newRow("a digit: lime")
        << "r . . . / . . . . / . . . . / c5 c4 c c2" << QPoint(0, 0) << "2"
        << "2 . . . / . . . . / . . . . / c5 c4 c c2";
    // The target is already lime, as it is after a first digit. Writing does not end the
    // selection, so a second digit can replace the first.
    QTest::newRow("another digit replaces it")
        << "2 . . . / . . . . / . . . . / c5 c4 c c2" << QPoint(0, 0) << "3"
        << "3 . . . / . . . . / . . . . / c5 c4 c c2";
    // An empty text, not the value zero, is what clears a field; "0" must therefore end up lime
    // like the other digits.
    QTest::newRow("0 is a digit: lime")
        << ". . . . / . . . r / . . . . / c5 c4 c c2" << QPoint(3, 1) << "0"
        << ". . . . / . . . 0 / . . . . / c5 c4 c c2";
    QTest::newRow("Clear: empty and white")
        << "r3 . . . / . . . . / . . . . / c5 c4 c c2" << QPoint(0, 0) << ""
        << ". . . . / . . . . / . . . . / c5 c4 c c2";
    QTest::newRow("Clear on an empty red field: white")
        << "r . . . / . . . . / . . . . / c5 c4 c c2" << QPoint(0, 0) << ""
        << ". . . . / . . . . / . . . . / c5 c4 c c2";
}

void EntryTest::writeField() {
    QFETCH(QString, before);
    QFETCH(QPoint, selection);
    QFETCH(QString, text);
    QFETCH(QString, after);
    Board board = boardFromText(before.toStdString());
    board.selection = test::selectionAt(selection);

    nolira::writeField(board, text.toStdString());

    QCOMPARE(QString::fromStdString(textFromBoard(board)), after);
    // The hidden fields too: a write beside the selection would land there.
    QVERIFY(board.fields == boardFromText(after.toStdString()).fields);
}

void EntryTest::clearAllKeepsHintsAndSumsAndDropsTheSelection_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QPoint>("selection"); // (column, row); (-1, -1) for none
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("emptied");          // what clearAll() says it did
    QTest::addColumn<bool>("droppedSelection"); // likewise
    const QPoint none(-1, -1);
    // Five digits go, among them the 0 in row 1 and the red 3 under the selection, while the four
    // hints stay.
    QTest::newRow("digits and a selection: both gone")
        << "y r3 2 . / 3 y . 0 / 1 . y y / c5 c4 c c2" << QPoint(1, 0)
        << "y . . . / . y . . / . . y y / c5 c4 c c2" << true << true;
    QTest::newRow("digits, nothing selected: emptied")
        << "y 3 . . / . y . 0 / . . . . / c5 c4 c c2" << none
        << "y . . . / . y . . / . . . . / c5 c4 c c2" << true << false;
    QTest::newRow("a field marked, nothing written: the selection alone")
        << "y r . . / . y . . / . . . . / c5 c4 c c2" << QPoint(1, 0)
        << "y . . . / . y . . / . . . . / c5 c4 c c2" << false << true;
    // Hints hold a text too, but it must not count as something emptied, so both results are
    // false.
    QTest::newRow("hints alone hold a text: nothing emptied")
        << "y . . . / . y . . / . . y y / c5 c4 c c2" << none
        << "y . . . / . y . . / . . y y / c5 c4 c c2" << false << false;
    // The red field turns white although nothing is selected. The result speaks of the selection
    // and not of colours, so droppedSelection stays false.
    QTest::newRow("a field marked after the check, nothing selected: nothing dropped")
        << "y r . . / . y . . / . . . . / c5 c4 c c2" << none
        << "y . . . / . y . . / . . . . / c5 c4 c c2" << false << false;
}

void EntryTest::clearAllKeepsHintsAndSumsAndDropsTheSelection() {
    QFETCH(QString, before);
    QFETCH(QPoint, selection);
    QFETCH(QString, after);
    QFETCH(bool, emptied);
    QFETCH(bool, droppedSelection);
    Board board = boardFromText(before.toStdString());
    board.selection = test::selectionAt(selection);
    // These boards have size 3, so rows and columns 0 to 3 are active and this field lies outside.
    // Its lime 4 must survive the clearing.
    board.fields[4][4] = {false, Colour::Lime, "4"}; // hidden, from a larger puzzle
    const Commands commands = board.enabled();

    const Cleared cleared = clearAll(board);

    QCOMPARE(cleared.emptied, emptied);
    QCOMPARE(cleared.droppedSelection, droppedSelection);
    QCOMPARE(QString::fromStdString(textFromBoard(board)), after);
    QCOMPARE(board.selection, test::kNoSelection);
    QCOMPARE(board.fields[4][4].text, std::string("4"));
    QCOMPARE(board.fields[4][4].colour, Colour::Lime);
    QVERIFY(board.enabled() == commands);
    // Shows that the selection is really gone: had the old target been kept, this 2 would appear
    // in the printed board.
    nolira::writeField(board, "2");
    QCOMPARE(QString::fromStdString(textFromBoard(board)), after);
}

// Mark, write, replace, clear, move, unmark: the selection and the red mark
// are two things, and only the selection is the target of the buttons.
void EntryTest::aShortGameOfClicksAndPresses() {
    Board board = boardFromText(". y . . / . . . . / y . . . / c5 c4 c c2");
    // Row first here, unlike the points in the data tables. Both helpers work on the one board
    // above, so each step starts from what the last one left.
    auto click = [&](int r, int c) { nolira::selectField(board, {r, c}); };
    auto press = [&](const char* t) { nolira::writeField(board, t); };

    click(0, 0);
    press("2");
    press("3");
    QCOMPARE(textFromBoard(board), std::string("3 y . . / . . . . / y . . . / c5 c4 c c2"));
    click(0, 1); // the hint: the target stays
    press("2");
    click(1, 3);
    QCOMPARE(textFromBoard(board), std::string("2 y . . / . . . r / y . . . / c5 c4 c c2"));
    // The 0 makes the field lime and the empty text makes it white, but it stays selected. The
    // first click then marks it red again and the second turns it white and drops the selection.
    press("0");
    press("");
    click(1, 3);
    click(1, 3);
    QCOMPARE(textFromBoard(board), std::string("2 y . . / . . . . / y . . . / c5 c4 c c2"));
    press("1"); // no selection left
    QCOMPARE(textFromBoard(board), std::string("2 y . . / . . . . / y . . . / c5 c4 c c2"));
}

void EntryTest::newPuzzleDropsTheSelection_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("nextSize");
    QTest::newRow("same size") << 4 << 4;
    QTest::newRow("smaller: the old target may be a sum or hidden") << 5 << 3;
    QTest::newRow("larger") << 3 << 5;
}

// After New no field shows red, so no button may write anywhere: not over a
// hint, not into the sum row, not into a field that is now hidden.
void EntryTest::newPuzzleDropsTheSelection() {
    QFETCH(int, size);
    QFETCH(int, nextSize);
    // The row and column come from the seed by remainders of size and size + 1. These share no
    // factor, so every pair comes up within size * (size + 1) seeds, at most 30 here; with size 4,
    // seed 7 gives row 3, column 2. The row stays below size, so the sum row is not picked.
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        SystemRandom random(seed);
        Board board;
        board.nextSize = size;
        newPuzzle(board, random);
        const int row = int(seed % size), col = int(seed % (size + 1));
        // A hint ignores clicks and could not become the old target, so this seed has nothing to
        // test.
        if (board.fields[row][col].colour == Colour::Yellow)
            continue;
        nolira::selectField(board, {row, col});
        QCOMPARE(board.fields[row][col].colour, Colour::Red);

        board.nextSize = nextSize;
        newPuzzle(board, random);
        QCOMPARE(board.selection, test::kNoSelection);
        const Board fresh = board;
        for (const char* t : {"0", "1", "2", "3", "4", "5", ""}) {
            nolira::writeField(board, t);
            QCOMPARE(textFromBoard(board), textFromBoard(fresh));
            // Going from size 5 to 3 can leave the old target outside the printed area, for
            // example in row 4, so that field is compared directly.
            QCOMPARE(board.fields[row][col].text, fresh.fields[row][col].text);
            QCOMPARE(board.fields[row][col].colour, fresh.fields[row][col].colour);
        }
    }
}

void EntryTest::shownSumsCannotBeMarked_data() {
    QTest::addColumn<int>("size");
    QTest::newRow("3 x 4: sum row 3") << 3;
    QTest::newRow("4 x 5: sum row 4") << 4;
}

// The sum row of these sizes lies in rows whose texts take clicks.
void EntryTest::shownSumsCannotBeMarked() {
    QFETCH(int, size);
    SystemRandom random(7);
    Board board;
    board.nextSize = size;
    newPuzzle(board, random);
    // A real selection is needed first, since without one the writes below would do nothing and
    // prove little about the sums. If both tries hit hints, the check on selected stops the test.
    nolira::selectField(board, {0, 0});
    if (board.fields[0][0].colour != Colour::Red) { // a hint: mark another field
        nolira::selectField(board, {1, 0});
    }
    const std::optional<Cell> selected = board.selection;
    QVERIFY(selected);
    const Board before = board;
    // Covers hidden sums as well as shown ones. Clicking a sum must leave the selection where it
    // was, so the 1 and the clearing go to the marked puzzle field, and the sum keeps its colour
    // and text.
    for (int c = 0; c <= size; ++c) {
        nolira::selectField(board, {size, c});
        nolira::writeField(board, "1");
        nolira::writeField(board, "");
        QCOMPARE(board.fields[size][c].colour, Colour::Cream);
        QCOMPARE(board.fields[size][c].text, before.fields[size][c].text);
        QCOMPARE(board.selection, selected);
    }
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the moc output
// has to be included after it.
NOLIRA_TEST_APPLESS_MAIN(EntryTest)
#include "test_entry.moc"
