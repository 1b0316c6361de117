#pragma once

#include "board.h"

#include <optional>
#include <QString>

namespace nolira {

// What a screen reader says of field (row, col): where it is and what it
// holds, whether it is selected, or which column's sum it is, in the words of
// texts.h (kFieldName, kSumName and those after them). Empty for a hidden
// field.
QString fieldAccessibleName(const Board& board, int row, int col);

// What the field's colour means, and whether the buttons write into it.
QString fieldAccessibleDescription(const Board& board, int row, int col);

// What a screen reader says of a click on field `cell`, as the board stands
// after it: the field's name, and where the click took the field's mark
// off, that it is no longer selected, or no longer marked; where it marked
// the selected field again (a digit written or the field cleared had taken
// the mark off), that it is marked again. `wasSelected` and `wasMarked`
// (red): the field as the click found it.
QString clickNews(const Board& board, Cell cell, bool wasSelected, bool wasMarked);

// What a screen reader says of Clear all, given the board before it and
// after: that the board is empty again where it emptied a field, else that
// nothing is written yet, and that no field is selected where it dropped the
// selection.
QString clearAllNews(const Board& before, const Board& after);

// What a screen reader says once the verdict of a check has been read, the
// board as the check left it: the field that was selected (`selected`, as
// the check found the board) as it is now, no longer selected, and after a
// failed check that Show fills in the solution. Empty where there is
// nothing to tell.
QString checkNews(const Board& board, std::optional<Cell> selected, bool solved);

// What a screen reader says of a digit written or a field cleared: the
// selected field's name, or that no field is selected.
QString entryNews(const Board& board);

// What the number buttons, or with `clears` Clear, act on: the selected
// field, or that none is selected.
QString targetDescription(const Board& board, bool clears);

// Gives assistive tools (switch access, voice control, a screen reader's
// commands) press actions that take effect at once, so that actions given in
// quick succession land in the order given:
// - every field text whose click changes something offers one that does what
//   a left click does; a hint, a sum and a hidden field offer none;
// - every plain push button, the game's and its boxes', offers one that clicks
//   it then and there, where Qt's own clicks about 100 ms later;
// - every menu item offers its press, or opening its menu, and says whether
//   it can carry a mark.
// None offers an action while a modal box it is no part of is open. The
// game's boxes are alerts to a screen reader, and the announcer (announcer.h)
// a status bar with its notification, which shows nowhere on screen. A field
// text that is hidden stays in what a screen reader reads, with no name, no
// size and no action; the memos are each one line of text to it, whole.
// Precondition: the QApplication exists and no field text or push button has
// been created yet (Qt keeps the first interface it makes for a widget).
void installAccessibility();

} // namespace nolira
