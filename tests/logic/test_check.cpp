/*
 * Checks the verdict on a filled board: what number a field counts as, when a row passes, which
 * column sums matter, and what a check or a shown solution does to the board's state. Boards are
 * mostly written as text, rows split by slashes with the sum row last, and read by boardFromText;
 * other tests deal them with newPuzzle or build them field by field. checkSolution then judges the
 * board in place, so a test takes a new board or a copy where the earlier state matters. The
 * stored solution is kept apart from the fields, which lets the tests show that the rules decide
 * and not a comparison with it.
 */
#include "board_text.h"
#include "puzzle.h"
#include "selection.h"
#include "test_main.h"

#include <QtTest>
#include <random>

using namespace nolira;
using test::boardFromText;
using test::textFromBoard;

namespace {

// A 3 x 4 board whose row `at` is the row under test and whose other rows pass;
// every sum is hidden, so the verdict is the row's alone.
Board boardWithRow(const QString& row, int at) {
    // One 1, two 2s and three 3s: each of these rows passes by itself, so whichever two remain
    // cannot spoil the verdict.
    QStringList rows = {QStringLiteral("1 0 0 0"), QStringLiteral("0 2 2 0"),
                        QStringLiteral("3 3 0 3")};
    rows[at] = row;
    // The sum row goes on last, after the replacement, so `at` must lie from 0 to 2.
    rows << QStringLiteral("c c c c");
    return boardFromText(rows.join(QStringLiteral(" / ")).toStdString());
}

// Rows and columns of the generated solution, written into every field that is
// not a hint, the way a player would.
void fillSolution(Board& board) {
    for (int r = 0; r < board.size; ++r) {
        // A board has one column more than it has rows, hence <= here and < above. Row board.size
        // is the sum row and stays as it is.
        for (int c = 0; c <= board.size; ++c) {
            Field& field = board.fields[r][c];
            // A hint already counts as 0 and must stay yellow, so it is passed over.
            if (field.colour != Colour::Yellow) {
                field.text = std::to_string(board.solution[r][c]);
                field.colour = Colour::Lime;
            }
        }
    }
}

// The generated solution of a 3 x 4 puzzle whose sums are 5 4 3 2:
// 2 0 0 2 / 3 3 3 0 / 0 1 0 0.
void setSolution(Board& board) {
    // Down the columns: 2+3+0 = 5, 0+3+1 = 4, 0+3+0 = 3 and 2+0+0 = 2.
    const int solution[3][4] = {{2, 0, 0, 2}, {3, 3, 3, 0}, {0, 1, 0, 0}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            board.solution[r][c] = solution[r][c];
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data is not a test
// itself: it fills the table for the slot of the same name, which then runs once per table row.
class CheckTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fieldValue_data();
    void fieldValue();
    void rowVerdicts_data();
    void rowVerdicts();
    void rowTestAgreesWithItsSummary();
    void theGeneratedSolutionPasses();
    void anotherFillingThatKeepsTheRulesPasses();
    void sumsAreJudgedByTheShownColumnsOnly_data();
    void sumsAreJudgedByTheShownColumnsOnly();
    void checkDropsTheSelectionAndChangesNoField_data();
    void checkDropsTheSelectionAndChangesNoField();
    void phases_data();
    void phases();
    void showSolutionFillsEveryFieldButTheHints();
};

void CheckTest::fieldValue_data() {
    QTest::addColumn<QString>("token");
    QTest::addColumn<int>("value");
    // -1 marks an empty field, which keeps it apart from a written 0 and from a hint, which counts
    // as 0.
    QTest::newRow("empty") << "." << -1;
    QTest::newRow("empty red") << "r" << -1;
    QTest::newRow("hint") << "y" << 0;
    QTest::newRow("digit") << "4" << 4;
    QTest::newRow("red digit") << "r0" << 0;
    QTest::newRow("two digits") << "c15" << 15;
}

void CheckTest::fieldValue() {
    QFETCH(QString, token);
    QFETCH(int, value);
    Board board = boardFromText((token + QStringLiteral(" / c")).toStdString());
    // The namespace is needed: inside the class the plain name finds the test slot, which takes no
    // arguments.
    QCOMPARE(nolira::fieldValue(board, 0, 0), value);
}

void CheckTest::rowVerdicts_data() {
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("passes");
    QTest::newRow("2 2 0 0") << "2 2 0 0" << true;
    QTest::newRow("empty white field") << "2 2 . 0" << false;
    QTest::newRow("empty field left of the number") << ". 2 2 0" << false;
    QTest::newRow("empty field in a row of zeros: M is -1") << "0 0 . 0" << false;
    QTest::newRow("empty red, selected field") << "2 2 r 0" << false;
    QTest::newRow("all empty") << ". . . ." << false;
    QTest::newRow("a foreign number") << "2 2 3 0" << false;
    QTest::newRow("red field holding 0") << "2 2 r0 0" << true;
    QTest::newRow("red field holding 3") << "2 2 r3 0" << false;
    QTest::newRow("all zeros") << "0 0 0 0" << false;
    QTest::newRow("1 twice") << "1 1 0 0" << false;
    QTest::newRow("3 3 0 3") << "3 3 0 3" << true;
    // The hint counts as 0, so M is still open when the first 2 sets it, and two 2s then fit.
    QTest::newRow("hint left of the number does not set M") << "y 2 2 0" << true;
    QTest::newRow("hints and one 1") << "y y 1 y" << true;
    QTest::newRow("number last") << "0 0 0 1" << true;
    // Four 4s on a board of three rows: M may exceed the size, since a row is four fields wide.
    QTest::newRow("a number beyond the size, kept by the rule") << "4 4 4 4" << true;
    QTest::newRow("too few copies") << "3 3 0 0" << false;
    QTest::newRow("too many copies") << "2 2 2 0" << false;
}

void CheckTest::rowVerdicts() {
    QFETCH(QString, row);
    QFETCH(bool, passes);
    // The same row is tried in each position, so a check that skipped the first or last row would
    // show.
    for (int at = 0; at < 3; ++at) {
        Board board = boardWithRow(row, at);
        QVERIFY2(checkSolution(board).solved == passes,
                 qPrintable(QStringLiteral("in row %1").arg(at)));
    }
}

// "A row passes exactly when none of its fields is empty, every field holds
// either 0 or one and the same number M of 1 or more, and exactly M of its
// fields hold M."
void CheckTest::rowTestAgreesWithItsSummary() {
    // A fixed seed, and % in place of a standard distribution, whose results may differ between
    // libraries: a failing trial comes back the same everywhere.
    std::mt19937 engine(4711);
    for (int trial = 0; trial < 200000; ++trial) {
        const int n = 3 + int(engine() % 3);
        const int width = n + 1;
        Board board;
        board.size = n;
        std::vector<int> values(width);
        // Skewed towards rows that nearly pass, where the faults hide.
        const int m = 1 + int(engine() % 5);
        for (int c = 0; c < width; ++c) {
            Field& field = board.fields[0][c];
            // Out of ten: one hint, one empty field, four copies of m, three zeros and one number
            // from 0 to 5, which may be foreign to the row.
            const unsigned kind = engine() % 10;
            if (kind == 0) {
                field = {true, Colour::Yellow, "0"};
                values[c] = 0;
            } else if (kind == 1) {
                field = {true, engine() % 2 ? Colour::Red : Colour::White, ""};
                values[c] = -1;
            } else {
                const int v = kind < 6 ? m : kind < 9 ? 0 : int(engine() % 6);
                field = {true, engine() % 4 ? Colour::Lime : Colour::Red, std::to_string(v)};
                values[c] = v;
            }
        }
        for (int r = 1; r < n; ++r) // rows that pass: n copies of n
            for (int c = 0; c < width; ++c)
                board.fields[r][c] = {true, Colour::Lime, c < n ? std::to_string(n) : "0"};
        for (int c = 0; c < width; ++c) // the sum row, every sum hidden
            board.fields[n][c] = {true, Colour::Cream, ""};

        bool summary = true;
        int number = 0;
        // The rule worked out a second time, independently of the board. For 2 0 2 0 number
        // becomes 2 and is counted twice, so the row passes; for 3 3 0 0 the count is 2 against 3,
        // so it fails.
        for (int v : values) {
            if (v == -1 || (v != 0 && number != 0 && v != number))
                summary = false;
            if (v > 0)
                number = v;
        }
        summary =
            summary && number > 0 && std::count(values.begin(), values.end(), number) == number;

        QVERIFY2(checkSolution(board).solved == summary,
                 qPrintable(QString::fromStdString(textFromBoard(board))));
    }
}

void CheckTest::theGeneratedSolutionPasses() {
    for (int size = kMinSize; size <= kMaxSize; ++size) {
        for (std::uint32_t seed = 1; seed <= 500; ++seed) {
            SystemRandom random(seed);
            Board board;
            // newPuzzle takes its size from nextSize; fillSolution afterwards relies on
            // board.size.
            board.nextSize = size;
            newPuzzle(board, random);
            fillSolution(board);
            QVERIFY(checkSolution(board).solved);
        }
    }
}

void CheckTest::anotherFillingThatKeepsTheRulesPasses() {
    // The solution's first two rows swapped keep every row rule and every sum.
    Board board = boardFromText("3 3 3 0 / 2 0 0 2 / y 1 y y / c5 c4 c c2");
    // The stored solution starts with 2 0 0 2 where the board has 3 3 3 0, so a check that
    // compared the two would fail here.
    setSolution(board);
    QVERIFY(checkSolution(board).solved);
}

void CheckTest::sumsAreJudgedByTheShownColumnsOnly_data() {
    QTest::addColumn<QString>("rows");
    QTest::addColumn<bool>("passes");
    // Sums of 4 4 4 4 0 / 0 3 3 0 3 / 2 0 0 2 0 / 0 0 1 0 0: 6 7 8 6 3, the last
    // two hidden.
    QTest::newRow("the solution") << "4 4 4 4 0 / 0 3 3 0 3 / 2 0 0 2 0 / 0 0 1 0 0" << true;
    // The fourth column now adds up to 4+3+2+0 = 9 against 6 and the fifth to 0 against 3, both
    // hidden.
    QTest::newRow("only hidden sums differ")
        << "4 4 4 4 0 / 0 3 3 3 0 / 2 0 0 2 0 / 0 0 1 0 0" << true;
    // The second column adds up to 4+3+2+0 = 9 against the shown 7, though each row still passes
    // by itself.
    QTest::newRow("a shown sum differs")
        << "4 4 4 4 0 / 0 3 3 0 3 / 2 2 0 0 0 / 0 0 1 0 0" << false;
    QTest::newRow("an empty field counts as -1 in its sum")
        << "4 4 4 4 0 / 0 3 3 0 3 / 2 0 0 2 0 / 0 0 1 0 ." << false;
}

void CheckTest::sumsAreJudgedByTheShownColumnsOnly() {
    QFETCH(QString, rows);
    QFETCH(bool, passes);
    // The sum-row texts are wrong on purpose: only the stored sums count.
    Board board =
        boardFromText((rows + QStringLiteral(" / c1=6 c1=7 c1=8 c1=- c1=-")).toStdString());
    QCOMPARE(checkSolution(board).solved, passes);
}

void CheckTest::checkDropsTheSelectionAndChangesNoField_data() {
    QTest::addColumn<QPoint>("selection"); // (column, row); (-1, -1) for none
    QTest::newRow("a red field selected: the verdict names it") << QPoint(2, 0);
    QTest::newRow("a lime field selected: the verdict names it") << QPoint(1, 1);
    QTest::newRow("nothing selected: the verdict names none") << QPoint(-1, -1);
}

void CheckTest::checkDropsTheSelectionAndChangesNoField() {
    QFETCH(QPoint, selection);
    Board board = boardFromText("2 2 r0 0 / 3 3 0 3 / 0 1 0 0 / c5 c6 c c3");
    board.selection = test::selectionAt(selection);
    // Copied once the selection is set and before the check, which changes the board in place.
    const Board before = board;
    const Verdict verdict = checkSolution(board);
    QVERIFY(verdict.solved);
    QCOMPARE(verdict.unselected, test::selectionAt(selection));
    QCOMPARE(board.selection, test::kNoSelection);
    QCOMPARE(textFromBoard(board), textFromBoard(before));
    QCOMPARE(before.phase, Phase::Playing);
    QCOMPARE(board.phase, Phase::Solved);
}

void CheckTest::phases_data() {
    QTest::addColumn<bool>("solved");
    QTest::newRow("solved: everything off") << true;
    QTest::newRow("failed: Show on") << false;
}

void CheckTest::phases() {
    QFETCH(bool, solved);
    const bool showAfterwards = !solved;
    SystemRandom random(3);
    Board board;
    newPuzzle(board, random);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(board.enabled(), (Commands{true, false, true, true, false})); // playing
    // A new puzzle left unfilled has empty fields, so the check must fail it.
    if (solved)
        fillSolution(board);
    QCOMPARE(checkSolution(board).solved, solved);
    QCOMPARE(board.enabled(), (Commands{false, showAfterwards, false, true, false}));
    // showSolution requires the Failed phase, so it can only follow a failed check.
    if (showAfterwards) {
        showSolution(board);
        QCOMPARE(board.enabled(), (Commands{false, false, false, true, false})); // solution shown
    }
    newPuzzle(board, random);
    QCOMPARE(board.enabled(), (Commands{true, false, true, true, false})); // back to playing
}

void CheckTest::showSolutionFillsEveryFieldButTheHints() {
    Board board = boardFromText("r . y 3 / 3 3 . 0 / y . y . / c5 c4 c c2");
    setSolution(board);
    board.selection = Cell{1, 2};
    // Set by hand, since no check has run and showSolution requires this phase.
    board.phase = Phase::Failed;

    showSolution(board);

    // The red empty field becomes a plain 2 and the wrong 3 in the first row is overwritten with
    // 2, while the hints and the sum row stay.
    QCOMPARE(textFromBoard(board), std::string("2 0 y 2 / 3 3 3 0 / y 1 y 0 / c5 c4 c c2"));
    QCOMPARE(board.selection, test::selected(1, 2));
    // The fourth flag is off here, unlike in phases(), where the board came from newPuzzle.
    QCOMPARE(board.enabled(), (Commands{false, false, false, false, false}));
    QVERIFY(checkSolution(board).solved);
}

NOLIRA_TEST_APPLESS_MAIN(CheckTest)
#include "test_check.moc"
