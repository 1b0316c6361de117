// What a screen reader says of the fields, the buttons' target and each move.
#pragma once

#include "board.h"
#include "puzzle.h"

#include <QString>

namespace nolira {

// Field (row, col): where it is and what it holds, whether it is selected,
// or which column's sum it is. Empty for a hidden field.
QString fieldAccessibleName(const Board& board, int row, int col);

// What the field's colour means, and whether the number buttons write into
// it. Empty for a hidden field.
QString fieldAccessibleDescription(const Board& board, int row, int col);

// What the number buttons act on: the selected field, or that none is selected.
QString numberButtonDescription(const Board& board);
// The same for Clear.
QString clearButtonDescription(const Board& board);

// The news of a click on field `clicked` that did `click`, the board as the
// click left it: the field's name, and how its mark changed where its name
// alone does not say it.
QString clickNews(const Board& board, Cell clicked, Click click);

// The news of a digit written or a field cleared: the selected field's name,
// or that no field is selected.
QString entryNews(const Board& board);

// The news of Clear all.
QString clearAllNews(Cleared cleared);

// The news once the check's verdict has been read, the board as the check
// left it: the field it unselected, and after a failed check that Show fills
// in the solution. Empty where there is nothing to tell.
QString checkNews(const Board& board, const Verdict& verdict);

QString solutionShownNews();

// A new puzzle laid out, and a size chosen for the next one.
QString newPuzzleNews(int size);
QString nextPuzzleNews(int size);

} // namespace nolira
