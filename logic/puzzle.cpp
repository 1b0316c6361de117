#include "puzzle.h"

#include <bit>
#include <charconv>
#include <string>

namespace nolira {

namespace {

// Writes the decimal form of `value` into `text`. Numbers and sums of a puzzle
// have one or two digits, which go into the text's own storage without a call.
void setDecimal(std::string& text, int value) {
    if (value < 0 || value > 99) {
        text = std::to_string(value);
        return;
    }
    text.clear();
    if (value >= 10)
        text.push_back(char('0' + value / 10));
    text.push_back(char('0' + value % 10));
}

Colour unselectedColour(const Field& field) {
    return field.text.empty() ? clWhite : clLime;
}

void layOut(Board& board) {
    const int n = board.iSize;
    // Fields beyond the puzzle keep their colour and text: they are laid out
    // afresh when a larger puzzle shows them again.
    for (int r = 0; r < kCapacity; ++r) {
        const int shown = r <= n ? n + 1 : 0; // the first `shown` fields of the row
        for (int c = 0; c < kCapacity; ++c)
            board.fields[r][c].visible = c < shown;
    }
    // The puzzle rows get their colours with their texts, once the hints are
    // known; the sum row stays cream throughout.
    for (int c = 0; c <= n; ++c)
        board.fields[n][c].colour = clCream;
}

// Columns are bits here: bit c is column c.
constexpr bool has(unsigned mask, int bit) {
    return (mask >> bit) & 1u;
}

// Draws Random(columns) until `count` columns that are not in `taken` have come
// up, and returns those columns. A draw of a taken column, or of one drawn
// before, is simply one more draw with the same argument: the placements of a
// row's number, the hints of a row and the hidden sums are all drawn this way.
unsigned drawColumns(RandomSource& random, int columns, int count, unsigned taken) {
    unsigned drawn = 0;
    while (count > 0) {
        const unsigned bit = 1u << random.Random(columns);
        const unsigned fresh = bit & ~taken;
        taken |= bit;
        drawn |= fresh;
        count -= fresh != 0;
    }
    return drawn;
}

using RowBits = std::array<unsigned, kCapacity>;

// Returns each puzzle row's hints as column bits.
RowBits drawHints(Board& board, RandomSource& random) {
    const int n = board.iSize;
    RowBits hints{};
    const int noHintRow = random.Random(n);
    for (int r = 0; r < n; ++r) {
        if (r == noHintRow)
            continue;
        unsigned numbers = 0; // hints only go where the solution has a 0
        int zeros = 0;
        for (int c = 0; c <= n; ++c) {
            const bool zero = board.aNumbers[r][c] == 0;
            numbers |= unsigned(!zero) << c;
            zeros += zero;
        }
        const int count = random.Random(zeros) + 1;
        hints[r] = drawColumns(random, n + 1, count, numbers);
        for (unsigned bits = hints[r]; bits != 0; bits &= bits - 1)
            board.aGiven[r][std::countr_zero(bits)] = true;
    }
    return hints;
}

void drawHiddenSums(Board& board, RandomSource& random) {
    const int n = board.iSize;
    const int count = random.Random(n - 2) + 1;
    for (unsigned bits = drawColumns(random, n + 1, count, 0); bits != 0; bits &= bits - 1)
        board.aGiven[n][std::countr_zero(bits)] = false;
}

void writeStartingPosition(Board& board, const RowBits& hints) {
    const int n = board.iSize;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c <= n; ++c) {
            board.fields[r][c].colour = clWhite;
            board.fields[r][c].text.clear();
        }
        // Visiting the hints alone spares a guess per field of whether it is one.
        for (unsigned bits = hints[r]; bits != 0; bits &= bits - 1) {
            Field& field = board.fields[r][std::countr_zero(bits)];
            field.colour = clYellow;
            field.text.push_back('0'); // a hint is always a 0; the text was just cleared
        }
    }
    for (int c = 0; c <= n; ++c) {
        std::string& text = board.fields[n][c].text;
        if (board.aGiven[n][c])
            setDecimal(text, board.aNumbers[n][c]);
        else
            text.clear();
    }
}

} // namespace

bool MakeSolutionAttempt(Board& board, RandomSource& random) {
    const int n = board.iSize;
    for (int r = 0; r <= n; ++r) {
        for (int c = 0; c <= n; ++c) {
            board.aNumbers[r][c] = 0;
            board.aGiven[r][c] = r == n;
        }
    }
    // Cleared once per attempt, not per row: no two rows share a number.
    unsigned used = 0;
    for (int r = 0; r < n; ++r) {
        int m;
        do
            m = random.Random(n) + 1;
        while (has(used, m));
        used |= 1u << m;
        for (unsigned bits = drawColumns(random, n + 1, m, 0); bits != 0; bits &= bits - 1)
            board.aNumbers[r][std::countr_zero(bits)] = m;
    }
    bool accepted = true;
    for (int c = 0; c <= n; ++c) {
        int sum = 0;
        for (int r = 0; r < n; ++r)
            sum += board.aNumbers[r][c];
        board.aNumbers[n][c] = sum;
        accepted = accepted && sum != 0;
    }
    return accepted;
}

void NewPuzzle(Board& board, RandomSource& random) {
    board.iSize = board.iSizeOption;
    const int n = board.iSize;
    board.iSelRow = -1;
    board.iSelCol = -1;

    layOut(board);
    board.enabled.bt4 = n > 3;
    board.enabled.bt5 = n > 4;

    while (!MakeSolutionAttempt(board, random)) {
    }
    const RowBits hints = drawHints(board, random);
    drawHiddenSums(board, random);
    writeStartingPosition(board, hints);

    board.enabled.btDone = true;
    board.enabled.btClearAll = true;
    board.enabled.btShow = false;
}

void SelectField(FieldGrid& fields, int row, int col, int& selRow, int& selCol) {
    Field& clicked = fields[row][col];
    // A shown column sum is as much a given clue as a hint: marking it would
    // let the buttons overwrite it.
    if (clicked.colour == clYellow || clicked.colour == clCream)
        return;
    if (clicked.colour == clRed) {
        // Also when the red field is not the selection: a check leaves its
        // mark behind while dropping the selection.
        clicked.colour = unselectedColour(clicked);
        selRow = -1;
        selCol = -1;
        return;
    }
    if (selRow != -1 && selCol != -1) {
        Field& previous = fields[selRow][selCol];
        previous.colour = unselectedColour(previous);
    }
    clicked.colour = clRed;
    selRow = row;
    selCol = col;
}

void WriteField(FieldGrid& fields, std::string_view text, int selRow, int selCol) {
    if (selRow == -1 || selCol == -1)
        return;
    Field& field = fields[selRow][selCol];
    field.text = text;
    field.colour = unselectedColour(field);
}

void ClearAll(Board& board) {
    const int n = board.iSize;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c <= n; ++c) {
            Field& field = board.fields[r][c];
            if (field.colour != clYellow) {
                field.colour = clWhite;
                field.text.clear();
            }
        }
    }
    board.iSelRow = -1;
    board.iSelCol = -1;
}

int FieldValue(const Board& board, int row, int col) {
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

bool RowPasses(std::span<const int> values, std::span<const bool> hint) {
    // An empty field's -1 is an ordinary value here: left of the first number
    // it becomes M, and then the count (at least 1) can never equal it.
    int m = 0;
    for (int value : values) {
        if (value != 0) {
            m = value;
            break;
        }
    }
    for (std::size_t c = 0; c < values.size(); ++c) {
        if (!hint[c] && values[c] != 0 && values[c] != m)
            return false;
    }
    int count = 0;
    for (int value : values)
        count += value == m;
    return count == m;
}

bool CheckSolution(Board& board) {
    board.iSelRow = -1;
    board.iSelCol = -1;

    const int n = board.iSize;
    const int width = n + 1;
    Grid<int> value{};
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < width; ++c)
            value[r][c] = FieldValue(board, r, c);

    for (int r = 0; r < n; ++r) {
        std::array<bool, kCapacity> hint{};
        for (int c = 0; c < width; ++c)
            hint[c] = board.fields[r][c].colour == clYellow;
        if (!RowPasses(std::span(value[r]).first(width), std::span(hint).first(width)))
            return false;
    }
    // Against the generated sums, never the sum-row texts.
    for (int c = 0; c < width; ++c) {
        if (!board.aGiven[n][c])
            continue;
        int sum = 0;
        for (int r = 0; r < n; ++r)
            sum += value[r][c];
        if (sum != board.aNumbers[n][c])
            return false;
    }
    return true;
}

void FinishCheck(Board& board, bool solved) {
    if (!solved)
        board.enabled.btShow = true;
    board.enabled.btDone = false;
    board.enabled.btClearAll = false;
}

void ShowSolution(Board& board) {
    const int n = board.iSize;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c <= n; ++c) {
            Field& field = board.fields[r][c];
            if (field.colour != clYellow) {
                field.colour = clLime;
                setDecimal(field.text, board.aNumbers[r][c]);
            }
        }
    }
    board.enabled.btShow = false;
}

} // namespace nolira
