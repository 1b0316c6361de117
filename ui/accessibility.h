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

// Gives every field text a press action for assistive tools (switch access,
// voice control, a screen reader's commands) that does what a left click
// does; a hidden field offers none. Precondition: the QApplication exists and
// no field text has been created yet.
void installFieldAccessibility();

} // namespace nolira
