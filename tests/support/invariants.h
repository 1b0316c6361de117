#pragma once

#include "board.h"
#include "puzzle.h"

#include <string>

namespace nolira::test {

// What must hold of a board after any action a player can take, once a puzzle
// is laid out: its sizes, its selection and each field against the others
// and against the puzzle. Which buttons are on is not among them: that is the
// literal table of buttons.h. Returns the first rule broken, or an empty
// string.
inline std::string brokenInvariant(const Board& b) {
    const int n = b.size;
    if (n < kMinSize || n > kMaxSize || b.nextSize < kMinSize || b.nextSize > kMaxSize)
        return "size";
    if (b.selection) {
        const int r = b.selection->row, c = b.selection->col;
        if (r < 0 || r >= n || c < 0 || c > n)
            return "selection outside the puzzle rows";
        const Colour colour = b.fields[r][c].colour;
        if (colour == Colour::Yellow || colour == Colour::Cream)
            return "a clue is selected";
    }

    for (int r = 0; r < kCapacity; ++r) {
        for (int c = 0; c < kCapacity; ++c) {
            const Field& f = b.fields[r][c];
            auto at = [r, c] { return " at " + std::to_string(r) + "," + std::to_string(c); };
            const bool active = r <= n && c <= n;
            if (f.visible != active)
                return "visibility" + at();

            // Every text is empty, a digit of a button, or a number or sum.
            const int value = fieldValue(b, r, c);
            const bool plain = f.text.size() < 2 || f.text[0] != '0'; // no leading zero
            if (f.text.empty() ? value != -1 : value < 0 || value > 15 || !plain)
                return "text '" + f.text + "'" + at();
            if (f.colour == Colour::Yellow && f.text != "0")
                return "a hint without its 0" + at();
            if (!active)
                continue;

            if (r == n) {
                const int sum = b.given[n][c] ? b.solution[n][c] : -1;
                if (f.colour != Colour::Cream || value != sum)
                    return "sum row" + at();
                continue;
            }
            if ((f.colour == Colour::Yellow) != b.given[r][c])
                return "hint colour" + at();
            if (f.colour == Colour::White && !f.text.empty())
                return "white with a number" + at();
            if (f.colour == Colour::Lime && f.text.empty())
                return "lime without a number" + at();
            if (f.colour != Colour::White && f.colour != Colour::Lime && f.colour != Colour::Red &&
                f.colour != Colour::Yellow)
                return "colour" + at();
        }
    }

    return {};
}

} // namespace nolira::test
