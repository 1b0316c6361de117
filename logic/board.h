#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace nolira {

// A field's colour is its state, and the operations compare it exactly, so it
// is kept as the platform value (blue, green, red from the most significant
// byte down) rather than as a painted colour.
using Colour = std::uint32_t;

inline constexpr Colour clWhite = 0xFFFFFF;  // no number, no mark
inline constexpr Colour clLime = 0x00FF00;   // holds a number, no mark
inline constexpr Colour clRed = 0x0000FF;    // marked by a click
inline constexpr Colour clYellow = 0x00FFFF; // a hint of a puzzle row
inline constexpr Colour clCream = 0xF0FBFF;  // the sum row

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

// The triple a window paints for a platform colour value.
constexpr Rgb toRgb(Colour colour) {
    return {int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF)};
}

// Rows and columns the board can hold, whatever the size of the puzzle on it.
inline constexpr int kCapacity = 6;
inline constexpr int kMinSize = 3;
inline constexpr int kMaxSize = 5;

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

// Enabled states of the buttons whose state changes; the other number buttons
// and Clear are always enabled.
struct Commands {
    bool btDone = true;
    bool btShow = true;
    bool btClearAll = true;
    bool bt4 = true;
    bool bt5 = true;
    friend constexpr bool operator==(const Commands&, const Commands&) = default;
};

// The whole state of one game. Every grid is indexed [row][column].
struct Board {
    int iSizeOption = 4; // size of the next new puzzle: 3, 4 or 5
    int iSize = 0;       // size N of the puzzle on the board; 0 before the first one
    int iSelRow = -1;    // the selected field, or -1, -1 for none
    int iSelCol = -1;
    Grid<int> aNumbers{}; // puzzle rows: the solution; row N: the column sums
    Grid<bool> aGiven{};  // puzzle rows: hints; row N: sums that are shown
    FieldGrid fields{};
    Commands enabled{};

    bool hasSelection() const { return iSelRow != -1 && iSelCol != -1; }
};

} // namespace nolira
