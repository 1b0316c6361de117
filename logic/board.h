#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace nolira {

// A field's colour is its state: the operations compare it exactly, and only
// the window knows how each one looks.
enum class Colour : std::uint8_t {
    clWhite,  // no number, no mark
    clLime,   // holds a number, no mark
    clRed,    // marked by a click
    clYellow, // a hint of a puzzle row
    clCream,  // the sum row
};
using enum Colour;

// Rows and columns the board can hold, whatever the size of the puzzle on it.
inline constexpr int kCapacity = 6;
inline constexpr int kMinSize = 3;
inline constexpr int kMaxSize = 5;
// The size of the first puzzle of a run.
inline constexpr int kStartSize = 4;

template <class T> using Grid = std::array<std::array<T, kCapacity>, kCapacity>;

// What the player sees of one field. The defaults are the state before the
// first puzzle is laid out.
struct Field {
    bool visible = true;
    Colour colour = clWhite;
    std::string text = "1";
    friend bool operator==(const Field&, const Field&) = default;
};

using FieldGrid = Grid<Field>;

// Where a puzzle stands: a new one is played until Done judges it; only a
// failed one can have its solution shown.
enum class Phase { Playing, Solved, Failed, SolutionShown };

// Enabled states of the buttons whose state changes; the other number buttons
// and Clear are always enabled.
struct Commands {
    bool btDone;
    bool btShow;
    bool btClearAll;
    bool bt4;
    bool bt5;
    friend constexpr bool operator==(const Commands&, const Commands&) = default;
};

// The whole state of one game. Every grid is indexed [row][column].
struct Board {
    int iSizeOption = kStartSize; // size of the next new puzzle: 3, 4 or 5
    int iSize = 0;                // size N of the puzzle on the board; 0 before the first one
    int iSelRow = -1;             // the selected field, or -1, -1 for none
    int iSelCol = -1;
    Grid<int> aNumbers{}; // puzzle rows: the solution; row N: the column sums
    Grid<bool> aGiven{};  // puzzle rows: hints; row N: sums that are shown
    FieldGrid fields;     // each field as Field sets it up
    Phase phase = Phase::Playing;

    bool hasSelection() const { return iSelRow != -1 && iSelCol != -1; }

    // Done and Clear all while the puzzle is played, Show once it failed;
    // the number buttons above the size stay off.
    Commands enabled() const {
        return {phase == Phase::Playing, phase == Phase::Failed, phase == Phase::Playing, iSize > 3,
                iSize > 4};
    }
};

} // namespace nolira
