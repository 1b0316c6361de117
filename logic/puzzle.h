// The game's operations on the board: new puzzle, selection, entry, check, solution.
#pragma once

// Every operation but newPuzzle() and fieldValue() expects a laid-out puzzle
// and keeps it sound: both sizes from kMinSize to kMaxSize, the selection, if
// any, on a puzzle-row field that is no hint, and the sum row cream. The
// contracts are checked where logic/contract.h says.

#include "board.h"
#include "random.h"

#include <span>
#include <string_view>

namespace nolira {

// --- New puzzle ---------------------------------------------------------------

// Lays out a new puzzle of size board.nextSize: sizes, visibility, solution,
// hints, hidden sums, texts, colours and commands, drawing from `random` in a
// fixed order so that the same draws give the same puzzle. Reads nothing else
// of the board. Drops the selection: no field shows red afterwards, so none
// may stay the target of the number buttons.
// Precondition: kMinSize <= board.nextSize <= kMaxSize.
void newPuzzle(Board& board, RandomSource& random);

// One attempt at a solution for the size board.size (board.solution and
// board.given of the active area). Returns whether every column sum is at
// least 1. Precondition: kMinSize <= board.size <= kMaxSize.
bool makeSolutionAttempt(Board& board, RandomSource& random);

// --- Selection and entry ------------------------------------------------------

// Whether a click on `field` changes anything: hints and sum-row fields are
// clues, which a click leaves alone; every other field takes or loses the red
// mark. selectField() follows this rule, and assistive tools offer a press
// only where it holds.
bool answersClick(const Field& field);

// What a click on a field did.
enum class Click {
    Ignored,     // a hint or a sum: nothing changed
    Marked,      // the field turned red and became the selection
    MarkedAgain, // the selected field, written into or cleared since, turned red again
    Unselected,  // the selected red field lost its mark: nothing is selected
    Unmarked,    // a red field that was not the selection lost its mark: nothing is selected
};

// The answer to a click on field `clicked`. Hints and sum-row fields cannot be
// marked; a click on a red field takes its mark off and drops the selection;
// any other field becomes the red selection.
// Precondition: `clicked` lies on the board (0 <= row, col < kCapacity).
Click selectField(Board& board, Cell clicked);

// Writes `text` into the selected field (empty for Clear) and gives it its
// unselected colour; the field stays selected. Does nothing with no selection.
// Precondition: `text` is empty or one digit from 0 to 5.
void writeField(Board& board, std::string_view text);

// What Clear all did.
struct Cleared {
    bool emptied;          // at least one field held a text
    bool droppedSelection; // a field was selected
};

// Empties and whitens every puzzle-row field that is not a hint, and drops the
// selection.
Cleared clearAll(Board& board);

// --- Check and solution -------------------------------------------------------

// The value field (row, col) holds for the check: -1 for an empty text, else
// the text read as a decimal number. Precondition: 0 <= row, col < kCapacity.
int fieldValue(const Board& board, int row, int col);

// The rule of one puzzle row: values[c] is fieldValue of column c, hint[c]
// whether that field is a hint (hints count as 0). Precondition: equal sizes.
bool rowPasses(std::span<const int> values, std::span<const bool> hint);

// What the check found, and the selection it dropped.
struct Verdict {
    bool solved;
    std::optional<Cell> unselected; // the field that was selected, if any
};

// Done: drops the selection without recolouring, judges every row and every
// shown column sum, and ends the play: the puzzle is solved or failed.
// Changes no field.
Verdict checkSolution(Board& board);

// Writes the solution into every puzzle-row field that is not a hint; the
// solution is shown from then on. Precondition: the check failed
// (Phase::Failed).
void showSolution(Board& board);

} // namespace nolira
