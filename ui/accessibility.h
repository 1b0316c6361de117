#pragma once

#include "board.h"

#include <QString>

namespace nolira {

// What a screen reader says of field (row, col): where it is and what it
// holds, whether it is selected, or which column's sum it is, in the words of
// texts.h (kFieldName, kSumName and those after them). Empty for a hidden
// field.
QString fieldAccessibleName(const Board& board, int row, int col);

// What the field's colour means, and whether the buttons write into it.
QString fieldAccessibleDescription(const Board& board, int row, int col);

} // namespace nolira
