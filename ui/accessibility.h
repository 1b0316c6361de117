#pragma once

#include "board.h"

#include <QString>

namespace nolira {

// What a screen reader says of field (row, col): where it is and what it
// holds, e.g. "Row 2, column 5: 3", "Row 1, column 1: empty, selected",
// "Row 3, column 2: hint 0", "Sum of column 4: 7", "Sum of column 2: hidden".
// Rows and columns are counted from 1. Empty for a hidden field.
QString fieldAccessibleName(const Board& board, int row, int col);

// What the field's colour means, and whether the buttons write into it.
QString fieldAccessibleDescription(const Board& board, int row, int col);

} // namespace nolira
