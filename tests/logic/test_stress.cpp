#include "buttons.h"
#include "invariants.h"
#include "puzzle.h"
#include "test_main.h"

#include <optional>
#include <QtTest>
#include <random>
#include <string>

using namespace nolira;

namespace {

// A player at the board, doing what the window lets a player do: clicks reach
// only visible fields of rows 0 to 4, and disabled buttons take no presses.
// Alongside, it keeps its own record of the game, made from what it did,
// the verdicts it was told and what each new puzzle gave it (its hints and
// its solution), never read back from the state it is held against: the size
// it asked for, the field it marked last and the red marks it left, what it
// wrote into each field, and the phase of the puzzle.
class Player {
public:
    // The player's own choices come from a seed spread away from the puzzle's;
    // the product wraps in 32 bits on purpose.
    explicit Player(std::uint32_t seed)
        : random_(seed), engine_(static_cast<std::uint32_t>(seed * 2654435761u)) {
        chooseSize(4);
        newPuzzle();
    }

    const Board& board() const { return board_; }
    int solvedGames() const { return solvedGames_; }

    void act() {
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
            chooseSize(kMinSize + int(engine_() % 3));
        else if (roll < 91)
            newPuzzle();
        else if (roll < 93)
            playTheSolution();
    }

    // The player's own record against the board. Returns the first difference.
    std::string differs() const {
        if (board_.nextSize != nextSize_ || board_.size != size_)
            return "size " + std::to_string(board_.size) + ", next " +
                   std::to_string(board_.nextSize) + "; asked for " + std::to_string(size_) +
                   ", next " + std::to_string(nextSize_);
        if (!verdict_.empty())
            return verdict_;
        if (board_.phase != phase_)
            return "the phase is not the one the player was told";
        const QString on = test::buttonsOn(board_.enabled());
        const QString onInPhase = test::buttonsOn(phase_, size_);
        if (on != onInPhase)
            return "buttons on " + on.toStdString() + ", not " + onInPhase.toStdString();
        if (board_.selection != target_)
            return "the buttons write into " + where(board_.selection) + ", not " + where(target_);
        for (int r = 0; r < size_; ++r) {
            for (int c = 0; c <= size_; ++c) {
                const Field& f = board_.fields[r][c];
                const std::string expected = board_.given[r][c] ? "0" : written_[r][c];
                if (f.text != expected)
                    return "entry at " + where(Cell{r, c}) + " is '" + f.text + "', not '" +
                           expected + "'";
                if ((f.colour == Colour::Red) != marked_[r][c])
                    return "the red mark at " + where(Cell{r, c});
            }
        }
        return {};
    }

private:
    static std::string where(const std::optional<Cell>& cell) {
        return cell ? std::to_string(cell->row) + "," + std::to_string(cell->col) : "nowhere";
    }

    // A click on a clue, a hint or a sum, changes nothing; one on a red field
    // takes its mark off, and the buttons write nowhere; any other field is
    // marked and becomes the target, and the last target loses its mark.
    void click(int r, int c) {
        if (r == kCapacity - 1 || r > size_ || c > size_)
            return;
        selectField(board_, {r, c});
        if (r == size_ || board_.given[r][c])
            return;
        if (marked_[r][c]) {
            marked_[r][c] = false;
            target_.reset();
            return;
        }
        if (target_)
            marked_[target_->row][target_->col] = false;
        marked_[r][c] = true;
        target_ = Cell{r, c};
    }

    // A digit or Clear goes into the target, which keeps being the target
    // but loses its red mark.
    void press(int button) {
        if ((button == 4 && !board_.enabled().digit4) || (button == 5 && !board_.enabled().digit5))
            return;
        const std::string text = button == 6 ? std::string() : std::to_string(button);
        writeField(board_, text);
        if (!target_)
            return;
        written_[target_->row][target_->col] = text;
        marked_[target_->row][target_->col] = false;
        solutionPlayed_ = false;
    }

    void clearAll() {
        nolira::clearAll(board_);
        forgetEntries();
    }

    // The verdict as the box tells it. Where the player knows better, it
    // must agree: the generated solution, written whole and left alone,
    // passes; a board with a field left empty fails.
    void done() {
        const bool solved = checkSolution(board_).solved;
        bool empty = false;
        for (int r = 0; r < size_; ++r)
            for (int c = 0; c <= size_; ++c)
                empty = empty || (!board_.given[r][c] && written_[r][c].empty());
        if ((solutionPlayed_ && !solved) || (empty && solved))
            verdict_ = solved ? "a board with an empty field passed the check"
                              : "the generated solution failed the check";
        phase_ = solved ? Phase::Solved : Phase::Failed;
        solvedGames_ += solved;
        target_.reset();
    }

    void show() {
        showSolution(board_);
        for (int r = 0; r < size_; ++r) {
            for (int c = 0; c <= size_; ++c) {
                written_[r][c] = std::to_string(board_.solution[r][c]);
                marked_[r][c] = false;
            }
        }
        phase_ = Phase::SolutionShown;
    }

    void chooseSize(int size) {
        board_.nextSize = size;
        nextSize_ = size;
    }

    void newPuzzle() {
        nolira::newPuzzle(board_, random_);
        size_ = nextSize_;
        forgetEntries();
        phase_ = Phase::Playing;
    }

    // Every field that is no hint, marked and given its digit of the
    // generated solution.
    void playTheSolution() {
        for (int r = 0; r < size_; ++r) {
            for (int c = 0; c <= size_; ++c) {
                if (board_.given[r][c])
                    continue;
                if (!marked_[r][c])
                    click(r, c);
                else if (target_ != Cell{r, c})
                    click(r, c), click(r, c); // a mark left by a check
                press(board_.solution[r][c]);
            }
        }
        solutionPlayed_ = true;
    }

    void forgetEntries() {
        for (auto& row : written_)
            for (std::string& text : row)
                text.clear();
        marked_ = {};
        target_.reset();
        solutionPlayed_ = false;
    }

    Board board_;
    SystemRandom random_;
    std::mt19937 engine_;
    int nextSize_ = 0;
    int size_ = 0;
    Phase phase_ = Phase::Playing;
    std::optional<Cell> target_;
    Grid<bool> marked_{};
    Grid<std::string> written_;   // hints excepted
    bool solutionPlayed_ = false; // since the last change of an entry
    std::string verdict_;         // a verdict the player knows to be wrong
    int solvedGames_ = 0;
};

} // namespace

class StressTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void randomPlayKeepsEveryInvariant();
};

void StressTest::randomPlayKeepsEveryInvariant() {
    // Fewer actions when instrumented; the same paths either way.
    const int actions = qEnvironmentVariableIntValue("NOLIRA_STRESS_ACTIONS") > 0
                            ? qEnvironmentVariableIntValue("NOLIRA_STRESS_ACTIONS")
                            : 20000;
    int solvedGames = 0;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        Player player(seed);
        for (int i = 0; i < actions; ++i) {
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
        }
        solvedGames += player.solvedGames();
    }
    QVERIFY(solvedGames > 100); // the solved phase was reached, not only failures
}

NOLIRA_TEST_APPLESS_MAIN(StressTest)
#include "test_stress.moc"
