// The logic's contracts, each bound broken a step beside it: the program
// stops at the line of the check, saying the file, the line and the
// condition, and never hangs; and met at its last step inside, where the call
// runs. Each case runs in a child process (this program, started again with
// the case's name), linked with the logic built with its contracts checked,
// so that it runs in every build. And the game itself checks them in Debug
// builds only.
#include "board.h"
#include "board_search.h"
#include "draws.h"
#include "puzzle.h"
#include "random.h"
#include "test_main.h"

#include <cstring>
#include <functional>
#include <map>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>
#include <span>
#include <string>
#include <sys/resource.h>

using namespace nolira;

namespace {

// A source of chance that gives the same answer to every draw, whatever it
// was asked: inside the range asked for or beside it.
class Answers final : public RandomSource {
public:
    explicit Answers(int answer) : answer_(answer) {}
    void seedFromClock() override {}
    int draw(int) override { return answer_; }

private:
    int answer_;
};

Board laidOut(int size = kStartSize) {
    Board board;
    board.nextSize = size;
    SystemRandom random(7);
    newPuzzle(board, random);
    return board;
}

// A puzzle of 4 x 5 whose selection is `cell`; a field on the board is red,
// as a click leaves it, whatever it was.
Board selecting(Cell cell) {
    Board board = laidOut();
    if (0 <= cell.row && cell.row < kCapacity && 0 <= cell.col && cell.col < kCapacity)
        board.fields[cell.row][cell.col].colour = Colour::Red;
    board.selection = cell;
    return board;
}

void drawColumnsOf(int width, int count, Columns taken) {
    SystemRandom random(1);
    drawColumns(random, width, count, taken);
}

// What each child does: break a contract, or come as near to its bound as
// the contract allows. Returning means it was not stopped.
const std::map<std::string, std::function<void()>>& cases() {
    static const std::map<std::string, std::function<void()>> cases = {
        // A field in a click or a read: the rows and columns the board holds.
        {"a click beside the board",
         [] {
             Board board = laidOut();
             selectField(board, {kCapacity, 0});
         }},
        {"a field read beside the board",
         [] {
             const Board board = laidOut();
             fieldValue(board, -1, 0);
         }},
        {"a field read below the board", [] { fieldValue(laidOut(), kCapacity, 0); }},
        {"a field read left of the board", [] { fieldValue(laidOut(), 0, -1); }},
        {"a field read right of the board", [] { fieldValue(laidOut(), 0, kCapacity); }},
        {"the top left field read", [] { fieldValue(laidOut(), 0, 0); }},
        {"the bottom right field read",
         [] { fieldValue(laidOut(), kCapacity - 1, kCapacity - 1); }},

        // A text written: nothing, or one digit from 0 to 5.
        {"a text no button writes",
         [] {
             Board board = laidOut();
             writeField(board, "12");
         }},
        {"a digit below 0 written",
         [] {
             Board board = laidOut();
             writeField(board, "/");
         }},
        {"a digit above 5 written",
         [] {
             Board board = laidOut();
             writeField(board, "6");
         }},
        {"0 written",
         [] {
             Board board = selecting({0, 0});
             writeField(board, "0");
         }},
        {"5 written",
         [] {
             Board board = selecting({0, 0});
             writeField(board, "5");
         }},
        {"nothing written",
         [] {
             Board board = selecting({0, 0});
             writeField(board, "");
         }},

        // A row's values and its hints, one of each per column.
        {"a row of values judged against fewer hints",
         [] {
             const int values[] = {2, 2, 0, 0};
             const bool hints[] = {false, false, false};
             rowPasses(values, hints);
         }},
        {"a row of values judged against more hints",
         [] {
             const int values[] = {2, 2, 0, 0};
             const bool hints[] = {false, false, false, false, false};
             rowPasses(values, hints);
         }},
        {"a row of values judged against as many hints",
         [] {
             const int values[] = {2, 2, 0, 0};
             const bool hints[] = {false, false, true, false};
             rowPasses(values, hints);
         }},

        // The columns of a draw: a width the board holds, and no more
        // columns asked for than are free.
        {"a draw of columns from no column", [] { drawColumnsOf(0, 0, 0); }},
        {"a draw of columns from one column", [] { drawColumnsOf(1, 1, 0); }},
        {"a draw of columns from every column", [] { drawColumnsOf(kCapacity, kCapacity, 0); }},
        {"a draw of columns wider than the board", [] { drawColumnsOf(kCapacity + 1, 0, 0); }},
        {"fewer than no columns asked of the draw", [] { drawColumnsOf(4, -1, 0); }},
        {"no column asked of the draw", [] { drawColumnsOf(4, 0, 0); }},
        {"every free column asked of the draw", [] { drawColumnsOf(4, 2, 0b0011); }},
        {"more columns asked of the draw than are free", [] { drawColumnsOf(4, 3, 0b0011); }},

        // A draw below n: n is at least 1, and the answer from 0 to n - 1.
        {"a draw below no number",
         [] {
             Answers random(0);
             drawBelow(random, 0);
         }},
        {"a draw below one number",
         [] {
             Answers random(0);
             drawBelow(random, 1);
         }},
        {"a source of chance answering beyond its range",
         [] {
             Answers random(4);
             drawBelow(random, 4);
         }},
        {"a source of chance answering below its range",
         [] {
             Answers random(-1);
             drawBelow(random, 4);
         }},
        {"a source of chance answering its lowest number",
         [] {
             Answers random(0);
             drawBelow(random, 4);
         }},
        {"a source of chance answering its highest number",
         [] {
             Answers random(3);
             drawBelow(random, 4);
         }},
        {"a draw of no number",
         [] {
             SystemRandom random(1);
             random.draw(0);
         }},
        {"a draw of one number",
         [] {
             SystemRandom random(1);
             random.draw(1);
         }},

        // The sizes of a new puzzle and of a solution's attempt.
        {"a new puzzle of a size there is not",
         [] {
             Board board;
             board.nextSize = kMaxSize + 1;
             SystemRandom random(1);
             newPuzzle(board, random);
         }},
        {"a new puzzle below the smallest size", [] { laidOut(kMinSize - 1); }},
        {"a new puzzle of the smallest size", [] { laidOut(kMinSize); }},
        {"a new puzzle of the largest size", [] { laidOut(kMaxSize); }},
        {"a solution attempt below the smallest size",
         [] {
             Board board;
             board.size = kMinSize - 1;
             SystemRandom random(1);
             makeSolutionAttempt(board, random);
         }},
        {"a solution attempt of the smallest size",
         [] {
             Board board;
             board.size = kMinSize;
             SystemRandom random(1);
             makeSolutionAttempt(board, random);
         }},
        {"a solution attempt of the largest size",
         [] {
             Board board;
             board.size = kMaxSize;
             SystemRandom random(1);
             makeSolutionAttempt(board, random);
         }},
        {"a solution attempt above the largest size",
         [] {
             Board board;
             board.size = kMaxSize + 1;
             SystemRandom random(1);
             makeSolutionAttempt(board, random);
         }},

        // The board's invariants, broken by hand before an operation, or
        // kept at their bounds: both sizes, the selection, the sum row.
        {"a board whose next size is below the smallest",
         [] {
             Board board = laidOut();
             board.nextSize = kMinSize - 1;
             clearAll(board);
         }},
        {"a board whose next size is the smallest",
         [] {
             Board board = laidOut();
             board.nextSize = kMinSize;
             clearAll(board);
         }},
        {"a board whose next size is the largest",
         [] {
             Board board = laidOut();
             board.nextSize = kMaxSize;
             clearAll(board);
         }},
        {"a board whose next size is above the largest",
         [] {
             Board board = laidOut();
             board.nextSize = kMaxSize + 1;
             clearAll(board);
         }},
        {"a board whose size is below the smallest",
         [] {
             Board board = laidOut();
             board.size = kMinSize - 1;
             clearAll(board);
         }},
        {"a board of the smallest size",
         [] {
             Board board = laidOut(kMinSize);
             clearAll(board);
         }},
        {"a board of the largest size",
         [] {
             Board board = laidOut(kMaxSize);
             clearAll(board);
         }},
        {"a board whose size is above the largest",
         [] {
             Board board = laidOut();
             board.size = kMaxSize + 1;
             clearAll(board);
         }},
        {"a board whose selection is above the first row",
         [] {
             Board board = selecting({-1, 0});
             writeField(board, "1");
         }},
        {"a board whose selection is in the sum row",
         [] {
             Board board = selecting({kStartSize, 0});
             writeField(board, "1");
         }},
        {"a board whose selection is left of the first column",
         [] {
             Board board = selecting({0, -1});
             writeField(board, "1");
         }},
        {"a board whose selection is right of the last column",
         [] {
             Board board = selecting({0, kStartSize + 1});
             writeField(board, "1");
         }},
        {"a board whose selection is the top left field",
         [] {
             Board board = selecting({0, 0});
             writeField(board, "1");
         }},
        {"a board whose selection is the bottom right puzzle field",
         [] {
             Board board = selecting({kStartSize - 1, kStartSize});
             writeField(board, "1");
         }},
        {"a board whose selection is a hint",
         [] {
             Board board = laidOut();
             board.selection = test::firstField(board, Colour::Yellow);
             writeField(board, "3");
         }},
        {"a board whose sum row lost its cream",
         [] {
             Board board = laidOut();
             board.fields[board.size][0].colour = Colour::White;
             selectField(board, {board.size, 0});
         }},
        {"a board whose last sum lost its cream",
         [] {
             Board board = laidOut();
             board.fields[board.size][board.size].colour = Colour::White;
             clearAll(board);
         }},

        // The phase an operation needs.
        {"the solution shown while the puzzle is played",
         [] {
             Board board = laidOut();
             showSolution(board);
         }},
    };
    return cases;
}

// The case `name`, run in a child process.
struct Child {
    bool finished = false;
    QProcess::ExitStatus status = QProcess::NormalExit;
    int code = 0;
    QString error;
};

Child runCase(const QString& name) {
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--case"), name});
    Child child;
    if (!process.waitForStarted(5000))
        return child;
    child.finished = process.waitForFinished(10000);
    if (!child.finished) {
        process.kill();
        process.waitForFinished(5000);
        return child;
    }
    child.status = process.exitStatus();
    child.code = process.exitCode();
    child.error = QString::fromLocal8Bit(process.readAllStandardError());
    return child;
}

// Whether line `line` (counted from 1) of `file` lies in the statement that
// checks `condition`, which the preprocessor writes with single spaces. GCC
// reports a statement's first line, Clang its last.
bool checksAt(const QString& file, int line, const QString& condition) {
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QStringList lines = QString::fromUtf8(source.readAll()).split(QLatin1Char('\n'));
    const QString check = QStringLiteral("NOLIRA_EXPECTS(") + condition + QStringLiteral(");");
    for (qsizetype first = std::max(0, line - 4); first < line && first < lines.size(); ++first) {
        if (!lines[first].trimmed().startsWith(QLatin1String("NOLIRA_EXPECTS(")))
            continue;
        qsizetype last = first;
        while (last + 1 < lines.size() && !lines[last].contains(QLatin1Char(';')))
            ++last;
        if (line - 1 <= last &&
            lines.mid(first, last - first + 1).join(QLatin1Char(' ')).simplified() == check)
            return true;
    }
    return false;
}

} // namespace

class ContractsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void brokenContractStops_data();
    void brokenContractStops();
    void soundCallAtTheBoundRuns_data();
    void soundCallAtTheBoundRuns();
    void gameChecksOnlyInDebug();
};

void ContractsTest::brokenContractStops_data() {
    QTest::addColumn<QString>("file"); // where the check is, under the source folder
    QTest::addColumn<QString>("condition");

    const QString puzzle = QStringLiteral("logic/puzzle.cpp");
    const QString draws = QStringLiteral("logic/draws.cpp");
    auto row = [](const char* name, const QString& file, const char* condition) {
        QTest::newRow(name) << file << QString::fromUtf8(condition);
    };
    // An argument out of its range: a step beside each bound.
    row("a click beside the board", puzzle, "onBoard(clicked.row, clicked.col)");
    for (const char* name : {"a field read beside the board", "a field read below the board",
                             "a field read left of the board", "a field read right of the board"})
        row(name, puzzle, "onBoard(row, col)");
    for (const char* name :
         {"a text no button writes", "a digit below 0 written", "a digit above 5 written"})
        row(name, puzzle, "text.empty() || (text.size() == 1 && '0' <= text[0] && text[0] <= '5')");
    for (const char* name : {"a row of values judged against fewer hints",
                             "a row of values judged against more hints"})
        row(name, puzzle, "values.size() == hint.size()");
    for (const char* name :
         {"a new puzzle of a size there is not", "a new puzzle below the smallest size"})
        row(name, puzzle, "kMinSize <= board.nextSize && board.nextSize <= kMaxSize");
    for (const char* name : {"a solution attempt below the smallest size",
                             "a solution attempt above the largest size"})
        row(name, puzzle, "kMinSize <= board.size && board.size <= kMaxSize");
    for (const char* name :
         {"a draw of columns from no column", "a draw of columns wider than the board"})
        row(name, draws, "1 <= width && width <= kCapacity");
    // A draw that could never end: today's hang.
    for (const char* name : {"more columns asked of the draw than are free",
                             "fewer than no columns asked of the draw"})
        row(name, draws, "0 <= count && count <= std::popcount(allColumns(width) & ~taken)");
    // The source of chance, in and out.
    row("a draw below no number", draws, "n >= 1");
    for (const char* name : {"a source of chance answering beyond its range",
                             "a source of chance answering below its range"})
        row(name, draws, "0 <= drawn && drawn < n");
    row("a draw of no number", QStringLiteral("logic/random.cpp"), "n >= 1");
    // The board's invariants, broken by hand before an operation.
    for (const char* name : {"a board whose next size is below the smallest",
                             "a board whose next size is above the largest"})
        row(name, puzzle, "kMinSize <= board.nextSize && board.nextSize <= kMaxSize");
    for (const char* name :
         {"a board whose size is below the smallest", "a board whose size is above the largest"})
        row(name, puzzle, "kMinSize <= board.size && board.size <= kMaxSize");
    for (const char* name : {"a board whose selection is above the first row",
                             "a board whose selection is in the sum row",
                             "a board whose selection is left of the first column",
                             "a board whose selection is right of the last column"})
        row(name, puzzle,
            "0 <= selected.row && selected.row < board.size && 0 <= selected.col && "
            "selected.col <= board.size");
    row("a board whose selection is a hint", puzzle,
        "colour != Colour::Yellow && colour != Colour::Cream");
    for (const char* name :
         {"a board whose sum row lost its cream", "a board whose last sum lost its cream"})
        row(name, puzzle, "board.fields[board.size][c].colour == Colour::Cream");
    // The phase an operation needs.
    row("the solution shown while the puzzle is played", puzzle, "board.phase == Phase::Failed");
}

void ContractsTest::brokenContractStops() {
    QFETCH(QString, file);
    QFETCH(QString, condition);
    QVERIFY(cases().count(QTest::currentDataTag()) == 1);

    const Child child = runCase(QString::fromUtf8(QTest::currentDataTag()));
    QVERIFY2(child.finished, "the broken contract did not stop the program within ten seconds");
    QVERIFY2(child.status == QProcess::CrashExit,
             qPrintable(QStringLiteral("not stopped; standard error:\n") + child.error));

    static const QRegularExpression stop(QStringLiteral("^(.+):(\\d+): contract broken: (.+)\\n$"));
    const QRegularExpressionMatch match = stop.match(child.error);
    QVERIFY2(match.hasMatch(), qPrintable(QStringLiteral("standard error:\n") + child.error));
    QCOMPARE(match.captured(3), condition);
    const QString where = QStringLiteral(NOLIRA_SOURCE_DIR "/") + file;
    QCOMPARE(QFileInfo(match.captured(1)).canonicalFilePath(),
             QFileInfo(where).canonicalFilePath());
    QVERIFY2(checksAt(where, match.captured(2).toInt(), condition),
             qPrintable(
                 QStringLiteral("line %1 of %2 holds no such check").arg(match.captured(2), file)));
}

// The last step inside each bound: a contract that is too strict stops a
// call that is sound.
void ContractsTest::soundCallAtTheBoundRuns_data() {
    QTest::addColumn<QString>("name"); // of the case, as the child is given it
    for (const char* name : {
             "the top left field read",
             "the bottom right field read",
             "0 written",
             "5 written",
             "nothing written",
             "a row of values judged against as many hints",
             "a new puzzle of the smallest size",
             "a new puzzle of the largest size",
             "a solution attempt of the smallest size",
             "a solution attempt of the largest size",
             "a draw of columns from one column",
             "a draw of columns from every column",
             "no column asked of the draw",
             "every free column asked of the draw",
             "a draw below one number",
             "a source of chance answering its lowest number",
             "a source of chance answering its highest number",
             "a draw of one number",
             "a board whose next size is the smallest",
             "a board whose next size is the largest",
             "a board of the smallest size",
             "a board of the largest size",
             "a board whose selection is the top left field",
             "a board whose selection is the bottom right puzzle field",
         })
        QTest::newRow(name) << QString::fromUtf8(name);
}

void ContractsTest::soundCallAtTheBoundRuns() {
    QFETCH(QString, name);
    QVERIFY(cases().count(name.toStdString()) == 1);
    const Child child = runCase(name);
    QVERIFY2(child.finished, "the call did not end within ten seconds");
    QVERIFY2(child.status == QProcess::NormalExit && child.code == 0,
             qPrintable(QStringLiteral("stopped; standard error:\n") + child.error));
    QCOMPARE(child.error, QString());
}

// What a broken contract prints is in the game's code exactly where its
// contracts are checked: in Debug builds, not in the release build.
void ContractsTest::gameChecksOnlyInDebug() {
    QFile game(QStringLiteral(NOLIRA_BINARY));
    QVERIFY(game.open(QIODevice::ReadOnly));
    const bool checks = game.readAll().contains(": contract broken: ");
    QCOMPARE(checks, QStringLiteral(NOLIRA_BUILD_TYPE) == QLatin1String("Debug"));
}

int main(int argc, char* argv[]) {
    if (argc == 3 && std::strcmp(argv[1], "--case") == 0) {
        // The stop is an abort: it leaves no core file behind.
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        const auto found = cases().find(argv[2]);
        if (found == cases().end())
            return 2;
        found->second();
        return 0;
    }
    QCoreApplication app(argc, argv);
    ContractsTest test;
    return nolira::test::toldHowToRunAlone(QTest::qExec(&test, argc, argv));
}

#include "test_contracts.moc"
