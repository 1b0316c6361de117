#include "puzzle.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <string>

namespace nolira {

namespace {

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

// Columns are bits here: bit c is column c.
using Columns = unsigned;

// Calls visit(column) for every column in `columns`, from the left.
template <class Visit> void forEachColumn(Columns columns, Visit visit) {
    for (; columns != 0; columns &= columns - 1)
        visit(std::countr_zero(columns));
}

// Draws columns, random.draw(width) at a time, until `count` of them that are
// not in `taken` have come up, and returns those columns. A draw of a taken
// column, or of one drawn before, is simply one more draw with the same
// argument: the placements of a row's number, the hints of a row and the
// hidden sums are all drawn this way.
Columns drawColumns(RandomSource& random, int width, int count, Columns taken) {
    Columns drawn = 0;
    while (count > 0) {
        const Columns column = 1u << random.draw(width);
        if ((column & taken) == 0) {
            drawn |= column;
            --count;
        }
        taken |= column;
    }
    return drawn;
}

void drawHints(Board& board, RandomSource& random) {
    const int n = board.size;
    const int noHintRow = random.draw(n);
    for (int r = 0; r < n; ++r) {
        if (r == noHintRow)
            continue;
        Columns numbers = 0; // hints only go where the solution has a 0
        for (int c = 0; c <= n; ++c)
            if (board.solution[r][c] != 0)
                numbers |= 1u << c;
        const int zeros = n + 1 - std::popcount(numbers);
        const int count = random.draw(zeros) + 1;
        forEachColumn(drawColumns(random, n + 1, count, numbers),
                      [&](int c) { board.given[r][c] = true; });
    }
}

void drawHiddenSums(Board& board, RandomSource& random) {
    const int n = board.size;
    const int count = random.draw(n - 2) + 1;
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
            m = random.draw(n) + 1;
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
    board.size = board.nextSize;
    board.selection.reset();

    layOut(board);
    while (!makeSolutionAttempt(board, random)) {
    }
    drawHints(board, random);
    drawHiddenSums(board, random);
    writeStartingPosition(board);
    board.phase = Phase::Playing;
}

bool answersClick(const Field& field) {
    // A shown column sum is as much a given clue as a hint: marking it would
    // let the buttons overwrite it.
    return field.colour != Colour::Yellow && field.colour != Colour::Cream;
}

void selectField(Board& board, Cell clicked) {
    Field& field = board.fields[clicked.row][clicked.col];
    if (!answersClick(field))
        return;
    if (field.colour == Colour::Red) {
        // Also when the red field is not the selection: a check leaves its
        // mark behind while dropping the selection.
        field.colour = unselectedColour(field);
        board.selection.reset();
        return;
    }
    if (board.selection) {
        Field& previous = board.fields[board.selection->row][board.selection->col];
        previous.colour = unselectedColour(previous);
    }
    field.colour = Colour::Red;
    board.selection = clicked;
}

void writeField(Board& board, std::string_view text) {
    if (!board.selection)
        return;
    Field& field = board.fields[board.selection->row][board.selection->col];
    field.text = text;
    field.colour = unselectedColour(field);
}

void clearAll(Board& board) {
    const int n = board.size;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c <= n; ++c) {
            Field& field = board.fields[r][c];
            if (field.colour != Colour::Yellow) {
                field.colour = Colour::White;
                field.text.clear();
            }
        }
    }
    board.selection.reset();
}

int fieldValue(const Board& board, int row, int col) {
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

bool checkSolution(Board& board) {
    board.selection.reset();
    const bool solved = judge(board);
    board.phase = solved ? Phase::Solved : Phase::Failed;
    return solved;
}

void showSolution(Board& board) {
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
