// The logic's contracts, each kind broken once: the program stops at the line
// of the check, saying the file, the line and the condition, and never hangs.
// Each break runs in a child process (this program, started again with the
// case's name), linked with the logic built with its contracts checked, so
// that it runs in every build. And the game itself checks them in Debug
// builds only.
#include "board.h"
#include "board_search.h"
#include "draws.h"
#include "puzzle.h"
#include "random.h"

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

// A source of chance that answers out of its range.
class OutOfRange final : public RandomSource {
public:
    void seedFromClock() override {}
    int draw(int n) override { return n; }
};

Board laidOut() {
    Board board;
    SystemRandom random(7);
    newPuzzle(board, random);
    return board;
}

// What each child does to break its contract. Returning means it was not
// stopped.
const std::map<std::string, std::function<void()>>& breaks() {
    static const std::map<std::string, std::function<void()>> cases = {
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
        {"a text no button writes",
         [] {
             Board board = laidOut();
             writeField(board, "12");
         }},
        {"a row of values judged against fewer hints",
         [] {
             const int values[] = {2, 2, 0, 0};
             const bool hints[] = {false, false, false};
             rowPasses(values, hints);
         }},
        {"more columns asked of the draw than are free",
         [] {
             SystemRandom random(1);
             drawColumns(random, 4, 3, 0b0011);
         }},
        {"a source of chance answering beyond its range",
         [] {
             OutOfRange random;
             drawBelow(random, 4);
         }},
        {"a draw of no number",
         [] {
             SystemRandom random(1);
             random.draw(0);
         }},
        {"a new puzzle of a size there is not",
         [] {
             Board board;
             board.nextSize = kMaxSize + 1;
             SystemRandom random(1);
             newPuzzle(board, random);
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
        {"the solution shown while the puzzle is played",
         [] {
             Board board = laidOut();
             showSolution(board);
         }},
    };
    return cases;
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
    void gameChecksOnlyInDebug();
};

void ContractsTest::brokenContractStops_data() {
    QTest::addColumn<QString>("file"); // where the check is, under the source folder
    QTest::addColumn<QString>("condition");

    // An argument out of its range.
    QTest::newRow("a click beside the board") << "logic/puzzle.cpp"
                                              << "onBoard(clicked.row, clicked.col)";
    QTest::newRow("a field read beside the board") << "logic/puzzle.cpp"
                                                   << "onBoard(row, col)";
    QTest::newRow("a text no button writes")
        << "logic/puzzle.cpp"
        << "text.empty() || (text.size() == 1 && '0' <= text[0] && text[0] <= '5')";
    QTest::newRow("a row of values judged against fewer hints") << "logic/puzzle.cpp"
                                                                << "values.size() == hint.size()";
    QTest::newRow("a new puzzle of a size there is not")
        << "logic/puzzle.cpp"
        << "kMinSize <= board.nextSize && board.nextSize <= kMaxSize";
    // A draw that could never end: today's hang.
    QTest::newRow("more columns asked of the draw than are free")
        << "logic/draws.cpp"
        << "0 <= count && count <= std::popcount(allColumns(width) & ~taken)";
    // The source of chance, in and out.
    QTest::newRow("a source of chance answering beyond its range") << "logic/draws.cpp"
                                                                   << "0 <= drawn && drawn < n";
    QTest::newRow("a draw of no number") << "logic/random.cpp"
                                         << "n >= 1";
    // The board's invariants, broken by hand before an operation.
    QTest::newRow("a board whose selection is a hint")
        << "logic/puzzle.cpp"
        << "colour != Colour::Yellow && colour != Colour::Cream";
    QTest::newRow("a board whose sum row lost its cream")
        << "logic/puzzle.cpp"
        << "board.fields[board.size][c].colour == Colour::Cream";
    // The phase an operation needs.
    QTest::newRow("the solution shown while the puzzle is played")
        << "logic/puzzle.cpp"
        << "board.phase == Phase::Failed";
}

void ContractsTest::brokenContractStops() {
    QFETCH(QString, file);
    QFETCH(QString, condition);
    QVERIFY(breaks().count(QTest::currentDataTag()) == 1);

    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--break"), QString::fromUtf8(QTest::currentDataTag())});
    QVERIFY(child.waitForStarted(5000));
    if (!child.waitForFinished(10000)) {
        child.kill();
        child.waitForFinished(5000);
        QFAIL("the broken contract did not stop the program within ten seconds");
    }
    const QString error = QString::fromLocal8Bit(child.readAllStandardError());
    QVERIFY2(child.exitStatus() == QProcess::CrashExit,
             qPrintable(QStringLiteral("not stopped; standard error:\n") + error));

    static const QRegularExpression stop(QStringLiteral("^(.+):(\\d+): contract broken: (.+)\\n$"));
    const QRegularExpressionMatch match = stop.match(error);
    QVERIFY2(match.hasMatch(), qPrintable(QStringLiteral("standard error:\n") + error));
    QCOMPARE(match.captured(3), condition);
    const QString where = QStringLiteral(NOLIRA_SOURCE_DIR "/") + file;
    QCOMPARE(QFileInfo(match.captured(1)).canonicalFilePath(),
             QFileInfo(where).canonicalFilePath());
    QVERIFY2(checksAt(where, match.captured(2).toInt(), condition),
             qPrintable(
                 QStringLiteral("line %1 of %2 holds no such check").arg(match.captured(2), file)));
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
    if (argc == 3 && std::strcmp(argv[1], "--break") == 0) {
        // The stop is an abort: it leaves no core file behind.
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        const auto found = breaks().find(argv[2]);
        if (found == breaks().end())
            return 2;
        found->second();
        return 0;
    }
    QCoreApplication app(argc, argv);
    ContractsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_contracts.moc"
