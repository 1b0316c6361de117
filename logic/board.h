// The board: its fields and their colours, the selection, the solution and the phase.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace nolira {

// A field's colour is its state: the operations compare it exactly, and only
// the window knows how each one looks.
enum class Colour : std::uint8_t {
    White,  // no number, no mark
    Lime,   // holds a number, no mark
    Red,    // marked by a click
    Yellow, // a hint of a puzzle row
    Cream,  // the sum row
};

// Rows and columns the board can hold, whatever the size of the puzzle on it.
inline constexpr int kCapacity = 6;
inline constexpr int kMinSize = 3;
inline constexpr int kMaxSize = 5;
// The size of the first puzzle of a run.
inline constexpr int kStartSize = 4;

template <class T> using Grid = std::array<std::array<T, kCapacity>, kCapacity>;

// A field's place on the board, row first everywhere.
struct Cell {
    int row = 0;
    int col = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// What the player sees of one field. The defaults are the state before the
// first puzzle is laid out.
struct Field {
    bool visible = true;
    Colour colour = Colour::White;
    std::string text = "1";
    friend bool operator==(const Field&, const Field&) = default;
};

using FieldGrid = Grid<Field>;

// Where a puzzle stands: a new one is played until it is checked; only a
// failed one can have its solution shown.
enum class Phase { Playing, Solved, Failed, SolutionShown };

// What the player can do besides marking fields and writing 0 to 3 or
// clearing one, which are always open.
struct Commands {
    bool check;
    bool showSolution;
    bool clearAll;
    bool digit4;
    bool digit5;
    friend constexpr bool operator==(const Commands&, const Commands&) = default;
};

// The whole state of one game. Every grid is indexed [row][column].
struct Board {
    int nextSize = kStartSize; // the size of the next new puzzle: 3, 4 or 5
    int size = 0;              // the size N of the puzzle on the board; 0 before the first
    // The field the number buttons write into: a puzzle-row field, no hint.
    std::optional<Cell> selection;
    Grid<int> solution{}; // puzzle rows: the solution; row N: its column sums
    Grid<bool> given{};   // puzzle rows: the hints; row N: the sums that are shown
    FieldGrid fields;     // each field as Field sets it up
    Phase phase = Phase::Playing;

    // Check and Clear all while the puzzle is played, Show once it failed;
    // the digits above the size stay off.
    Commands enabled() const {
        return {phase == Phase::Playing, phase == Phase::Failed, phase == Phase::Playing, size > 3,
                size > 4};
    }
};

} // namespace nolira
