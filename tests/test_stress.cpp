/*
 * Plays random games on the puzzle logic alone, with no window, and checks the board after each
 * action. Player draws one action at a time from its own seeded engine, applies it to its Board
 * through the logic's free functions, and notes in written_ and phase_ what the board should now
 * hold. The test then asks two questions in turn: whether the board is consistent in itself
 * (test::brokenInvariant) and whether it agrees with the player's record (differs()). The first
 * "no" ends the run with the seed and the action number, enough to replay it.
 */
#include "invariants.h"
#include "puzzle.h"

#include <QtTest>
#include <random>

using namespace nolira;

namespace {

// The table the board's own answer is held against, in the order check, showSolution, clearAll,
// digit4, digit5. The digits depend on the size alone: a size of 4 gives digit4 on and digit5 off
// in each phase.
Commands commandsOf(Phase phase, int size) {
    switch (phase) {
    case Phase::Playing:
        return {true, false, true, size > 3, size > 4};
    case Phase::Solved:
        return {false, false, false, size > 3, size > 4};
    case Phase::Failed:
        return {false, true, false, size > 3, size > 4};
    case Phase::SolutionShown:
        return {false, false, false, size > 3, size > 4};
    }
    // Reached only by a value that none of the cases names.
    return {};
}

// A player at the board, doing what the window lets a player do: clicks reach
// only visible fields of rows 0 to 4, and disabled buttons take no presses.
// Alongside, it keeps its own record of what it wrote into each field.
class Player {
public:
    // The player's own choices come from a seed spread away from the puzzle's;
    // the product wraps in 32 bits on purpose.
    explicit Player(std::uint32_t seed)
        : random_(seed), engine_(static_cast<std::uint32_t>(seed * 2654435761u)) {
        // Set before the first draw, because newPuzzle() makes the puzzle in the size that
        // nextSize holds.
        board_.nextSize = 4;
        newPuzzle();
    }

    const Board& board() const { return board_; }

    void act() {
        // One roll picks the action, and a disabled command passes its share down the chain. After
        // a failed check, rolls 75 to 84 all show the solution; after a solved one, 75 to 87 all
        // change the next size. Rolls from 93 up do nothing.
        const unsigned roll = engine_() % 100;
        if (roll < 45)
            click(int(engine_() % 6), int(engine_() % 6));
        else if (roll < 75)
            press(int(engine_() % 7)); // 6 is Clear
        else if (roll < 78 && board_.enabled().clearAll)
            clearAll();
        else if (roll < 82 && board_.enabled().check)
            done();
        else if (roll < 85 && board_.enabled().showSolution)
            show();
        else if (roll < 88)
            board_.nextSize = kMinSize + int(engine_() % 3);
        else if (roll < 91)
            newPuzzle();
        else if (roll < 93)
            playTheSolution();
    }

    // The player's own record against the board. Returns the first difference.
    std::string differs() const {
        if (board_.phase != phase_ || board_.enabled() != commandsOf(phase_, board_.size))
            return "commands do not follow the phase";
        const int n = board_.size;
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c <= n; ++c) {
                const Field& f = board_.fields[r][c];
                // A hint has to read "0" whatever the record holds for its cell, so the other
                // methods may write there freely.
                const std::string expected = board_.given[r][c] ? "0" : written_[r][c];
                if (f.text != expected)
                    return "entry at " + std::to_string(r) + "," + std::to_string(c) + " is '" +
                           f.text + "', not '" + expected + "'";
            }
        }
        return {};
    }

private:
    void click(int r, int c) {
        // The sum rows of the smaller sizes are let through, so selectField() itself has to refuse
        // them.
        if (r == kCapacity - 1 || !board_.fields[r][c].visible)
            return;
        selectField(board_, {r, c});
    }

    void press(int button) {
        if ((button == 4 && !board_.enabled().digit4) || (button == 5 && !board_.enabled().digit5))
            return;
        const std::string text = button == 6 ? std::string() : std::to_string(button);
        // Noted from the selection as it stands before the write. With nothing selected the record
        // stays as it is, so a write that lands anywhere shows up in differs().
        if (board_.selection)
            written_[board_.selection->row][board_.selection->col] = text;
        writeField(board_, text);
    }

    void clearAll() {
        nolira::clearAll(board_);
        forgetEntries();
    }

    void done() {
        // The verdict sets the expected phase; the entries stay, as a check must not change them.
        const bool solved = checkSolution(board_);
        phase_ = solved ? Phase::Solved : Phase::Failed;
    }

    void show() {
        showSolution(board_);
        for (int r = 0; r < board_.size; ++r)
            for (int c = 0; c <= board_.size; ++c)
                written_[r][c] = std::to_string(board_.solution[r][c]);
        phase_ = Phase::SolutionShown;
    }

    void newPuzzle() {
        nolira::newPuzzle(board_, random_);
        forgetEntries();
        phase_ = Phase::Playing;
    }

    // Enters the solution but does not check it, so a solved game needs a later done() with no
    // wrong entry in between.
    void playTheSolution() {
        const int n = board_.size;
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c <= n; ++c) {
                if (board_.fields[r][c].colour == Colour::Yellow)
                    continue;
                // A check drops the selection yet leaves its field red, so red alone does not mean
                // that a press will land here.
                if (board_.fields[r][c].colour != Colour::Red)
                    click(r, c);
                else if (board_.selection != Cell{r, c})
                    click(r, c), click(r, c); // a mark left by a check
                press(board_.solution[r][c]);
            }
        }
    }

    void forgetEntries() {
        for (auto& row : written_)
            for (std::string& text : row)
                text.clear();
    }

    Board board_;
    SystemRandom random_;
    // Separate from random_, so the choice of actions does not shift with the number of draws a
    // puzzle takes.
    std::mt19937 engine_;
    Phase phase_ = Phase::Playing;
    Grid<std::string> written_; // hints excepted
};

} // namespace

class StressTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void randomPlayKeepsEveryInvariant();
};

// An unset, unreadable, zero or negative NOLIRA_STRESS_ACTIONS gives the default: 60 seeds of
// 20000 actions, 1.2 million in all.
void StressTest::randomPlayKeepsEveryInvariant() {
    // Fewer actions when instrumented; the same paths either way.
    const int actions = qEnvironmentVariableIntValue("NOLIRA_STRESS_ACTIONS") > 0
                            ? qEnvironmentVariableIntValue("NOLIRA_STRESS_ACTIONS")
                            : 20000;
    int solvedGames = 0;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        Player player(seed);
        for (int i = 0; i < actions; ++i) {
            // True after any check, failed ones and shown solutions included: it says only that
            // checking was off before the action.
            const bool wasSolved = !player.board().enabled().check;
            player.act();
            const std::string broken = test::brokenInvariant(player.board());
            QVERIFY2(broken.empty(), qPrintable(QStringLiteral("seed %1, action %2: %3")
                                                    .arg(seed)
                                                    .arg(i)
                                                    .arg(QString::fromStdString(broken))));
            const std::string differs = player.differs();
            QVERIFY2(differs.empty(), qPrintable(QStringLiteral("seed %1, action %2: %3")
                                                     .arg(seed)
                                                     .arg(i)
                                                     .arg(QString::fromStdString(differs))));
            // Counts the step from playing to solved. A failed check leaves showSolution on and is
            // not counted; showing the solution afterwards starts with checking already off.
            solvedGames += !wasSolved && !player.board().enabled().check &&
                           !player.board().enabled().showSolution;
        }
    }
    QVERIFY(solvedGames > 100); // the solved phase was reached, not only failures
}

QTEST_APPLESS_MAIN(StressTest)
#include "test_stress.moc"
