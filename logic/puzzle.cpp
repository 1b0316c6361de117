// The game's operations on the board, which keep it sound.
#include "puzzle.h"

#include "contract.h"
#include "draws.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <string>
#include <utility>

namespace nolira {

namespace {

// The invariants of a laid-out puzzle (puzzle.h). The sum row stays cream,
// which keeps it from being selected.
void expectSound(const Board& board) {
    NOLIRA_EXPECTS(kMinSize <= board.nextSize && board.nextSize <= kMaxSize);
    NOLIRA_EXPECTS(kMinSize <= board.size && board.size <= kMaxSize);
    if (board.selection) {
        const Cell selected = *board.selection;
        NOLIRA_EXPECTS(0 <= selected.row && selected.row < board.size && 0 <= selected.col &&
                       selected.col <= board.size);
        const Colour colour = board.fields[selected.row][selected.col].colour;
        NOLIRA_EXPECTS(colour != Colour::Yellow && colour != Colour::Cream);
    }
    for (int c = 0; c <= board.size; ++c)
        NOLIRA_EXPECTS(board.fields[board.size][c].colour == Colour::Cream);
}

// Checks the invariants as an operation starts and again as it returns, by
// whichever way it returns.
class InvariantGuard {
public:
    explicit InvariantGuard(const Board& board) : board_(board) { expectSound(board_); }
    ~InvariantGuard() { expectSound(board_); }
    InvariantGuard(const InvariantGuard&) = delete;
    InvariantGuard& operator=(const InvariantGuard&) = delete;

private:
    const Board& board_;
};

// Only the checked build's contracts evaluate it; the others name it unevaluated.
[[maybe_unused]] bool onBoard(int row, int col) {
    return 0 <= row && row < kCapacity && 0 <= col && col < kCapacity;
}

Colour unselectedColour(const Field& field) {
    return field.text.empty() ? Colour::White : Colour::Lime;
}

void layOut(Board& board) {
    const int n = board.size;
    // Fields beyond the puzzle keep their colour and text: they are laid out
    // afresh when a larger puzzle shows them again.
    for (int r = 0; r < kCapacity; ++r)
        for (int c = 0; c < kCapacity; ++c)
            board.fields[r][c].visible = r <= n && c <= n;
    // The puzzle rows get their colours with their texts, once the hints are
    // known; the sum row stays cream throughout.
    for (int c = 0; c <= n; ++c)
        board.fields[n][c].colour = Colour::Cream;
}

void drawHints(Board& board, RandomSource& random) {
    const int n = board.size;
    const int noHintRow = drawBelow(random, n);
    for (int r = 0; r < n; ++r) {
        if (r == noHintRow)
            continue;
        Columns numbers = 0; // hints only go where the solution has a 0
        for (int c = 0; c <= n; ++c)
            if (board.solution[r][c] != 0)
                numbers |= 1u << c;
        const int zeros = n + 1 - std::popcount(numbers);
        const int count = drawBelow(random, zeros) + 1;
        forEachColumn(drawColumns(random, n + 1, count, numbers),
                      [&](int c) { board.given[r][c] = true; });
    }
}

void drawHiddenSums(Board& board, RandomSource& random) {
    const int n = board.size;
    const int count = drawBelow(random, n - 2) + 1;
    forEachColumn(drawColumns(random, n + 1, count, 0), [&](int c) { board.given[n][c] = false; });
}

void writeStartingPosition(Board& board) {
    const int n = board.size;
    for (int r = 0; r <= n; ++r) {
        for (int c = 0; c <= n; ++c) {
            Field& field = board.fields[r][c];
            field.text = board.given[r][c] ? std::to_string(board.solution[r][c]) : "";
            if (r < n)
                field.colour = board.given[r][c] ? Colour::Yellow : Colour::White;
        }
    }
}

} // namespace

bool makeSolutionAttempt(Board& board, RandomSource& random) {
    NOLIRA_EXPECTS(kMinSize <= board.size && board.size <= kMaxSize);
    const int n = board.size;
    for (int r = 0; r <= n; ++r) {
        for (int c = 0; c <= n; ++c) {
            board.solution[r][c] = 0;
            board.given[r][c] = r == n;
        }
    }
    // Cleared once per attempt, not per row: no two rows share a number.
    std::array<bool, kMaxSize + 1> used{};
    for (int r = 0; r < n; ++r) {
        int m = 0;
        do
            m = drawBelow(random, n) + 1;
        while (used[m]);
        used[m] = true;
        forEachColumn(drawColumns(random, n + 1, m, 0), [&](int c) { board.solution[r][c] = m; });
    }
    bool accepted = true;
    for (int c = 0; c <= n; ++c) {
        int sum = 0;
        for (int r = 0; r < n; ++r)
            sum += board.solution[r][c];
        board.solution[n][c] = sum;
        accepted = accepted && sum != 0;
    }
    return accepted;
}

void newPuzzle(Board& board, RandomSource& random) {
    NOLIRA_EXPECTS(kMinSize <= board.nextSize && board.nextSize <= kMaxSize);
    board.size = board.nextSize;
    board.selection.reset();

    layOut(board);
    while (!makeSolutionAttempt(board, random)) {
    }
    drawHints(board, random);
    drawHiddenSums(board, random);
    writeStartingPosition(board);
    board.phase = Phase::Playing;
    expectSound(board);
}

bool answersClick(const Field& field) {
    // A shown column sum is as much a given clue as a hint: marking it would
    // let the buttons overwrite it.
    return field.colour != Colour::Yellow && field.colour != Colour::Cream;
}

Click selectField(Board& board, Cell clicked) {
    const InvariantGuard invariants(board);
    NOLIRA_EXPECTS(onBoard(clicked.row, clicked.col));
    Field& field = board.fields[clicked.row][clicked.col];
    if (!answersClick(field))
        return Click::Ignored;
    const bool wasSelected = board.selection == clicked;
    if (field.colour == Colour::Red) {
        // Also when the red field is not the selection: a check leaves its
        // mark behind while dropping the selection.
        field.colour = unselectedColour(field);
        board.selection.reset();
        return wasSelected ? Click::Unselected : Click::Unmarked;
    }
    if (board.selection) {
        Field& previous = board.fields[board.selection->row][board.selection->col];
        previous.colour = unselectedColour(previous);
    }
    field.colour = Colour::Red;
    board.selection = clicked;
    return wasSelected ? Click::MarkedAgain : Click::Marked;
}

void writeField(Board& board, std::string_view text) {
    const InvariantGuard invariants(board);
    // A number button's digit, or nothing for Clear.
    NOLIRA_EXPECTS(text.empty() || (text.size() == 1 && '0' <= text[0] && text[0] <= '5'));
    if (!board.selection)
        return;
    Field& field = board.fields[board.selection->row][board.selection->col];
    field.text = text;
    field.colour = unselectedColour(field);
}

Cleared clearAll(Board& board) {
    const InvariantGuard invariants(board);
    Cleared cleared{false, board.selection.has_value()};
    const int n = board.size;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c <= n; ++c) {
            Field& field = board.fields[r][c];
            if (field.colour != Colour::Yellow) {
                cleared.emptied = cleared.emptied || !field.text.empty();
                field.colour = Colour::White;
                field.text.clear();
            }
        }
    }
    board.selection.reset();
    return cleared;
}

int fieldValue(const Board& board, int row, int col) {
    NOLIRA_EXPECTS(onBoard(row, col));
    const std::string& text = board.fields[row][col].text;
    if (text.empty())
        return -1;
    int value = -1;
    // Texts are only ever digits the program wrote; anything else would count
    // as an empty field rather than as a number.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        return -1;
    return value;
}

bool rowPasses(std::span<const int> values, std::span<const bool> hint) {
    NOLIRA_EXPECTS(values.size() == hint.size());
    // An empty field's -1 is an ordinary value here: left of the first number
    // it becomes M, and then the count (at least 1) can never equal it.
    const auto first = std::ranges::find_if(values, [](int value) { return value != 0; });
    const int m = first == values.end() ? 0 : *first;
    for (std::size_t c = 0; c < values.size(); ++c)
        if (!hint[c] && values[c] != 0 && values[c] != m)
            return false;
    return std::ranges::count(values, m) == m;
}

namespace {

bool judge(const Board& board) {
    const int n = board.size;
    const int width = n + 1;
    Grid<int> value{};
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < width; ++c)
            value[r][c] = fieldValue(board, r, c);

    for (int r = 0; r < n; ++r) {
        std::array<bool, kCapacity> hint{};
        for (int c = 0; c < width; ++c)
            hint[c] = board.fields[r][c].colour == Colour::Yellow;
        if (!rowPasses(std::span(value[r]).first(width), std::span(hint).first(width)))
            return false;
    }
    // Against the generated sums, never the sum-row texts.
    for (int c = 0; c < width; ++c) {
        if (!board.given[n][c])
            continue;
        int sum = 0;
        for (int r = 0; r < n; ++r)
            sum += value[r][c];
        if (sum != board.solution[n][c])
            return false;
    }
    return true;
}

} // namespace

Verdict checkSolution(Board& board) {
    const InvariantGuard invariants(board);
    const std::optional<Cell> selected = std::exchange(board.selection, std::nullopt);
    const bool solved = judge(board);
    board.phase = solved ? Phase::Solved : Phase::Failed;
    return {solved, selected};
}

void showSolution(Board& board) {
    const InvariantGuard invariants(board);
    NOLIRA_EXPECTS(board.phase == Phase::Failed);
    const int n = board.size;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c <= n; ++c) {
            Field& field = board.fields[r][c];
            if (field.colour != Colour::Yellow) {
                field.colour = Colour::Lime;
                field.text = std::to_string(board.solution[r][c]);
            }
        }
    }
    board.phase = Phase::SolutionShown;
}

} // namespace nolira
