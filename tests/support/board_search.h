#pragma once

// Finding fields of a kind on a board, row by row from the top left.

#include "board.h"

#include <optional>

namespace nolira::test {

// The first puzzle-row field of `colour`, if there is one; with `row`, the
// first of that row.
inline std::optional<Cell> firstField(const Board& board, Colour colour,
                                      std::optional<int> row = std::nullopt) {
    for (int r = row.value_or(0); r < (row ? *row + 1 : board.size); ++r)
        for (int c = 0; c <= board.size; ++c)
            if (board.fields[r][c].colour == colour)
                return Cell{r, c};
    return std::nullopt;
}

// The first column of puzzle row `row` that is no hint; every puzzle row has
// one, since its number's fields are never hints.
inline int openColumn(const Board& board, int row) {
    int col = 0;
    while (board.fields[row][col].colour == Colour::Yellow)
        ++col;
    return col;
}

} // namespace nolira::test
