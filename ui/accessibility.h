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

// Gives assistive tools (switch access, voice control, a screen reader's
// commands) press actions that take effect at once, so that actions given in
// quick succession land in the order given:
// - every field text whose click changes something offers one that does what
//   a left click does; a hint, a sum and a hidden field offer none;
// - every plain push button, the game's and its boxes', offers one that clicks
//   it then and there, where Qt's own clicks about 100 ms later.
// Neither offers a press while a modal box over it is open.
// Precondition: the QApplication exists and no field text or push button has
// been created yet (Qt keeps the first interface it makes for a widget).
void installAccessibility();

} // namespace nolira
