#include "board_text.h"
#include "buttons.h"
#include "puzzle.h"
#include "random_doubles.h"
#include "selection.h"
#include "test_main.h"

#include <algorithm>
#include <chrono>
#include <QtTest>
#include <set>
#include <thread>

using namespace nolira;
using nolira::test::Draw;

namespace {

// A 3 x 4 puzzle, draw by draw: first the attempt 3 3 3 0 / 2 2 0 0 / 1 0 0 0,
// rejected for its empty last column, then the accepted 2 0 0 2 / 3 3 3 0 /
// 0 1 0 0 whose row 1 gets no hints. Redraws included.
std::vector<Draw> threeByFourScript() {
    // clang-format off
    return {
        // rejected attempt
        {3, 2}, {4, 0}, {4, 1}, {4, 2},         // row 0: M = 3 in columns 0, 1, 2
        {3, 1}, {4, 0}, {4, 1},                 // row 1: M = 2 in columns 0, 1
        {3, 2}, {3, 0}, {4, 0},                 // row 2: 3 is taken, M = 1 in column 0
        // accepted attempt
        {3, 1}, {4, 0}, {4, 0}, {4, 3},         // row 0: M = 2; column 0 again, then 3
        {3, 1}, {3, 2}, {4, 0}, {4, 1}, {4, 2}, // row 1: 2 is taken, M = 3
        {3, 0}, {4, 1},                         // row 2: M = 1 in column 1
        {3, 1},                                 // no-hint row 1
        {2, 1}, {4, 0}, {4, 1}, {4, 1}, {4, 2}, // row 0: 2 hints; 0 holds 2, 1 is given
        {3, 0}, {4, 3},                         // row 2: 1 hint, in column 3
        {1, 0}, {4, 2},                         // one hidden sum, column 2
    };
    // clang-format on
}

// A 5 x 6 puzzle built by hand from the draw rules, with every kind of redraw:
// a row number already taken, a column already holding the number, a hint
// column holding a number or already given (in rows 1 and 2), and a hidden
// sum drawn twice. Row 3 gets no hints; row 1 has all its zeros given.
std::vector<Draw> fiveBySixScript() {
    // clang-format off
    return {
        {5, 4}, {6, 0}, {6, 1}, {6, 2}, {6, 3}, {6, 4}, // row 0: M = 5 in columns 0 to 4
        {5, 4}, {5, 0}, {6, 5},                         // row 1: 5 is taken, M = 1 in column 5
        {5, 2}, {6, 0}, {6, 0}, {6, 2}, {6, 4},         // row 2: M = 3; column 0 again
        {5, 1}, {6, 1}, {6, 3},                         // row 3: M = 2 in columns 1, 3
        {5, 3}, {6, 5}, {6, 4}, {6, 3}, {6, 2},         // row 4: M = 4 in columns 2 to 5
        {5, 3},                                         // no-hint row 3
        {1, 0}, {6, 5},                                 // row 0: its one zero
        {5, 4}, {6, 4}, {6, 5}, {6, 0}, {6, 3}, {6, 1}, {6, 2}, // row 1: all 5; 5 holds 1
        {3, 1}, {6, 3}, {6, 3}, {6, 0}, {6, 5},         // row 2: 2 hints; 3 again, 0 holds 3
        {2, 0}, {6, 1},                                 // row 4: 1 hint, in column 1
        {3, 2}, {6, 2}, {6, 2}, {6, 0}, {6, 5},         // three hidden sums; column 2 again
    };
    // clang-format on
}

bool sameActiveArea(const Board& a, const Board& b) {
    const int n = a.size;
    if (b.size != n || a.enabled() != b.enabled())
        return false;
    for (int r = 0; r <= n; ++r) {
        for (int c = 0; c <= n; ++c) {
            if (a.solution[r][c] != b.solution[r][c] || a.given[r][c] != b.given[r][c] ||
                a.fields[r][c].colour != b.fields[r][c].colour ||
                a.fields[r][c].text != b.fields[r][c].text)
                return false;
        }
    }
    return true;
}

// Every rule a freshly laid out puzzle keeps. `before` is the board as it was
// before newPuzzle(). Returns the first broken rule, or an empty string.
QString brokenRule(const Board& before, const Board& b) {
    const int n = b.nextSize;
    if (b.size != n || before.nextSize != b.nextSize)
        return QStringLiteral("size");
    if (b.selection)
        return QStringLiteral("selection kept");

    std::set<int> rowNumbers;
    int total = 0;
    int rowsWithoutHints = 0;
    for (int r = 0; r < n; ++r) {
        int m = 0, copies = 0, zeros = 0, hints = 0;
        for (int c = 0; c <= n; ++c) {
            const int v = b.solution[r][c];
            if (v == 0) {
                ++zeros;
            } else {
                if (m != 0 && v != m)
                    return QStringLiteral("two numbers in row %1").arg(r);
                m = v;
                ++copies;
            }
            if (b.given[r][c]) {
                if (v != 0)
                    return QStringLiteral("hint on a number at %1,%2").arg(r).arg(c);
                ++hints;
            }
        }
        if (m < 1 || m > n || copies != m)
            return QStringLiteral("row %1 holds %2 copies of %3").arg(r).arg(copies).arg(m);
        rowNumbers.insert(m);
        total += m * m;
        if (hints == 0)
            ++rowsWithoutHints;
        else if (hints > zeros)
            return QStringLiteral("row %1 has more hints than zeros").arg(r);
    }
    if (int(rowNumbers.size()) != n)
        return QStringLiteral("row numbers repeat");
    if (rowsWithoutHints != 1)
        return QStringLiteral("%1 rows without hints").arg(rowsWithoutHints);

    int sums = 0, hidden = 0;
    for (int c = 0; c <= n; ++c) {
        int sum = 0;
        for (int r = 0; r < n; ++r)
            sum += b.solution[r][c];
        if (b.solution[n][c] != sum || sum < 1)
            return QStringLiteral("sum of column %1").arg(c);
        sums += sum;
        hidden += !b.given[n][c];
    }
    if (sums != total || sums != (n == 3 ? 14 : n == 4 ? 30 : 55))
        return QStringLiteral("sums add up to %1").arg(sums);
    if (hidden < 1 || hidden > n - 2)
        return QStringLiteral("%1 hidden sums").arg(hidden);

    for (int r = 0; r < kCapacity; ++r) {
        for (int c = 0; c < kCapacity; ++c) {
            const Field& f = b.fields[r][c];
            const Field& old = before.fields[r][c];
            const bool active = r <= n && c <= n;
            if (f.visible != active)
                return QStringLiteral("visibility of %1,%2").arg(r).arg(c);
            if (!active) {
                if (f.colour != old.colour || f.text != old.text)
                    return QStringLiteral("hidden field %1,%2 touched").arg(r).arg(c);
                continue;
            }
            if (r < n) {
                const bool ok = b.given[r][c] ? f.colour == Colour::Yellow && f.text == "0"
                                              : f.colour == Colour::White && f.text.empty();
                if (!ok)
                    return QStringLiteral("puzzle field %1,%2").arg(r).arg(c);
            } else {
                const std::string shown =
                    b.given[r][c] ? std::to_string(b.solution[r][c]) : std::string();
                if (f.colour != Colour::Cream || f.text != shown)
                    return QStringLiteral("sum field %1").arg(c);
            }
        }
    }
    if (test::buttonsOn(b.enabled()) != test::buttonsOn(Phase::Playing, n))
        return QStringLiteral("commands");
    return {};
}

// The first puzzle after seeding at `tick`, from a generator that drew from
// `constructed` until then.
std::string firstPuzzleAt(std::uint64_t tick, std::uint32_t constructed = 0) {
    SystemRandom random(constructed, [tick] { return tick; });
    random.seedFromClock();
    Board board;
    newPuzzle(board, random);
    return test::textFromBoard(board);
}

} // namespace

Q_DECLARE_METATYPE(std::vector<nolira::test::Draw>)

class GenerationTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void replaysScriptedDraws_data();
    void replaysScriptedDraws();
    void scriptMustMatchDrawForDraw_data();
    void scriptMustMatchDrawForDraw();
    void everyPuzzleKeepsTheRules_data();
    void everyPuzzleKeepsTheRules();
    void attemptsAreAcceptedAtTheExpectedRate_data();
    void attemptsAreAcceptedAtTheExpectedRate();
    void theTickChoosesTheFirstPuzzle();
    void realSeedingsApartDiffer();
};

void GenerationTest::replaysScriptedDraws_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<std::vector<Draw>>("script");
    QTest::addColumn<QString>("shown");    // the board as laid out
    QTest::addColumn<QString>("solution"); // the puzzle rows of Board::solution

    QTest::newRow("3 x 4: an empty column rejects the first attempt")
        << 3 << threeByFourScript() << ". y y . / . . . . / . . . y / c5 c4 c c2"
        << "2 0 0 2 / 3 3 3 0 / 0 1 0 0";
    QTest::newRow("5 x 6: every kind of redraw")
        << 5 << fiveBySixScript()
        << ". . . . . y / y y y y y . / . . . y . y / . . . . . . / . y . . . . / "
           "c c7 c c11 c12 c"
        << "5 5 5 5 5 0 / 0 0 0 0 0 1 / 3 0 3 0 3 0 / 0 2 0 2 0 0 / 0 0 4 4 4 4";
}

// The whole board from a script of every draw: sizes, solution, sums, hints,
// shown sums, texts, colours, commands, and the hidden fields left alone.
void GenerationTest::replaysScriptedDraws() {
    QFETCH(int, size);
    QFETCH(std::vector<Draw>, script);
    QFETCH(QString, shown);
    QFETCH(QString, solution);
    Board board; // as the window's layout leaves it: every field visible, "1"
    board.nextSize = size;
    board.selection = Cell{1, 2};
    test::ScriptedRandom random(script);

    newPuzzle(board, random);

    QCOMPARE(random.remaining(), std::size_t(0));
    QCOMPARE(board.size, size);
    QCOMPARE(board.nextSize, size);
    QCOMPARE(QString::fromStdString(test::textFromBoard(board)), shown);
    const QStringList rows = solution.split(QStringLiteral(" / "));
    QCOMPARE(int(rows.size()), size);
    for (int c = 0; c <= size; ++c) {
        int sum = 0;
        for (int r = 0; r < size; ++r) {
            const int value = rows[r].split(QLatin1Char(' '))[c].toInt();
            QCOMPARE(board.solution[r][c], value);
            QCOMPARE(board.given[r][c], board.fields[r][c].colour == Colour::Yellow);
            sum += value;
        }
        QCOMPARE(board.solution[size][c], sum);
        QCOMPARE(board.given[size][c], !board.fields[size][c].text.empty());
    }
    for (int r = 0; r < kCapacity; ++r) {
        for (int c = 0; c < kCapacity; ++c) {
            if (r <= size && c <= size)
                continue;
            QVERIFY(!board.fields[r][c].visible);
            QCOMPARE(board.fields[r][c].text, std::string("1")); // hidden, not rewritten
        }
    }
    QCOMPARE(test::buttonsOn(board.enabled()), test::buttonsOn(Phase::Playing, size));
    QCOMPARE(board.selection, test::kNoSelection);
}

void GenerationTest::scriptMustMatchDrawForDraw_data() {
    QTest::addColumn<int>("change");
    QTest::newRow("a draw dropped") << 0;
    QTest::newRow("a draw added") << 1;
    QTest::newRow("two draws swapped") << 2;
    QTest::newRow("another argument") << 3;
}

// The replays above pin the draws: any other sequence is refused.
void GenerationTest::scriptMustMatchDrawForDraw() {
    QFETCH(int, change);
    std::vector<Draw> script = threeByFourScript();
    switch (change) {
    case 0:
        script.pop_back();
        break;
    case 1:
        script.push_back({4, 0});
        break;
    case 2:
        std::swap(script[3], script[4]);
        break; // draw(4) and draw(3)
    case 3:
        script[21].n = 4;
        break; // the no-hint row's draw(3)
    default:
        QFAIL("a row of no change the test knows");
    }
    Board board;
    board.nextSize = 3;
    test::ScriptedRandom random(script);
    bool refused = false;
    try {
        newPuzzle(board, random);
    } catch (const std::logic_error&) {
        refused = true;
    }
    QVERIFY(refused || random.remaining() != 0);
}

void GenerationTest::everyPuzzleKeepsTheRules_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("previousSize");
    QTest::newRow("3 x 4 after 5 x 6") << 3 << 5;
    QTest::newRow("4 x 5 after 3 x 4") << 4 << 3;
    QTest::newRow("4 x 5 after 4 x 5") << 4 << 4;
    QTest::newRow("5 x 6 after 3 x 4") << 5 << 3;
}

void GenerationTest::everyPuzzleKeepsTheRules() {
    QFETCH(int, size);
    QFETCH(int, previousSize);
    std::set<int> hiddenCounts, noHintRows;
    bool allZerosGiven = false;
    int largestSum = 0;
    for (std::uint32_t seed = 1; seed <= 3000; ++seed) {
        SystemRandom random(seed);
        Board board;
        board.nextSize = previousSize;
        newPuzzle(board, random);
        // Leave marks of play behind: New must read none of them.
        board.fields[0][0] = {true, Colour::Red, "5"};
        board.fields[previousSize][previousSize] = {true, Colour::Lime, "4"};
        board.selection = Cell{0, 0};
        board.phase = Phase::Failed;
        board.nextSize = size;
        const Board before = board;
        newPuzzle(board, random);

        const QString broken = brokenRule(before, board);
        QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(broken)));

        SystemRandom sameSeed(seed);
        Board fresh;
        fresh.nextSize = previousSize;
        newPuzzle(fresh, sameSeed);
        fresh.nextSize = size;
        newPuzzle(fresh, sameSeed);
        QVERIFY2(sameActiveArea(board, fresh), qPrintable(QString::number(seed)));

        int hidden = 0;
        for (int c = 0; c <= size; ++c) {
            hidden += !board.given[size][c];
            largestSum = std::max(largestSum, board.solution[size][c]);
        }
        hiddenCounts.insert(hidden);
        for (int r = 0; r < size; ++r) {
            int zeros = 0, hints = 0;
            for (int c = 0; c <= size; ++c) {
                zeros += board.solution[r][c] == 0;
                hints += board.given[r][c];
            }
            if (hints == 0)
                noHintRows.insert(r);
            allZerosGiven = allZerosGiven || (zeros > 1 && hints == zeros);
        }
    }
    // What chance must be able to produce, seen at least once.
    QCOMPARE(int(hiddenCounts.size()), size - 2);
    QCOMPARE(int(noHintRows.size()), size);
    QVERIFY(allZerosGiven);
    if (size > 3)
        QVERIFY(largestSum >= 10);
}

void GenerationTest::attemptsAreAcceptedAtTheExpectedRate_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<double>("rate");
    QTest::newRow("3 x 4") << 3 << 5.0 / 8;
    QTest::newRow("4 x 5") << 4 << 101.0 / 125;
    QTest::newRow("5 x 6") << 5 << 49.0 / 54;
}

void GenerationTest::attemptsAreAcceptedAtTheExpectedRate() {
    QFETCH(int, size);
    QFETCH(double, rate);
    SystemRandom random(20201);
    Board board;
    board.size = size;
    constexpr int kAttempts = 200000;
    int accepted = 0;
    for (int i = 0; i < kAttempts; ++i)
        accepted += makeSolutionAttempt(board, random);
    // About five standard deviations.
    QVERIFY2(std::abs(double(accepted) / kAttempts - rate) < 0.005,
             qPrintable(QString::number(double(accepted) / kAttempts)));
}

// Seeding from the clock is what makes each launch's puzzle a new one: each
// tick its own puzzle, and one tick always the same, whatever came before.
void GenerationTest::theTickChoosesTheFirstPuzzle() {
    const std::uint64_t ticks[] = {0, 1, 2, 17, 1000, 86'400'000, 4'000'000'000};
    std::set<std::string> puzzles;
    for (std::uint64_t tick : ticks) {
        const std::string puzzle = firstPuzzleAt(tick);
        QCOMPARE(firstPuzzleAt(tick, 98765), puzzle);
        puzzles.insert(puzzle);
    }
    QCOMPARE(puzzles.size(), std::size(ticks));
}

// The system's own clock, twice a few milliseconds apart.
void GenerationTest::realSeedingsApartDiffer() {
    auto drawsAfterSeeding = [] {
        SystemRandom random;
        random.seedFromClock();
        std::vector<int> draws;
        draws.reserve(16);
        for (int i = 0; i < 16; ++i)
            draws.push_back(random.draw(1'000'000));
        return draws;
    };
    const std::uint64_t before = systemTicks();
    const std::vector<int> first = drawsAfterSeeding();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    QVERIFY(drawsAfterSeeding() != first);
    QVERIFY2(systemTicks() - before >= 5, "the tick count is not in milliseconds");
}

NOLIRA_TEST_APPLESS_MAIN(GenerationTest)
#include "test_generation.moc"
