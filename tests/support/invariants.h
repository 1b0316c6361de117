#pragma once

#include "board.h"
#include "puzzle.h"

#include <string>

namespace nolira::test {

// What must hold of a board after any action a player can take, once a puzzle
// is laid out. Returns the first rule broken, or an empty string.
inline std::string brokenInvariant(const Board& b) {
    const int n = b.iSize;
    if (n < kMinSize || n > kMaxSize || b.iSizeOption < kMinSize || b.iSizeOption > kMaxSize)
        return "size";
    if (b.hasSelection()) {
        const int r = b.iSelRow, c = b.iSelCol;
        if (r < 0 || r >= n || c < 0 || c > n)
            return "selection outside the puzzle rows";
        const Colour colour = b.fields[r][c].colour;
        if (colour == clYellow || colour == clCream)
            return "a clue is selected";
    } else if (b.iSelRow != -1 || b.iSelCol != -1) {
        return "half a selection";
    }

    for (int r = 0; r < kCapacity; ++r) {
        for (int c = 0; c < kCapacity; ++c) {
            const Field& f = b.fields[r][c];
            auto at = [r, c] { return " at " + std::to_string(r) + "," + std::to_string(c); };
            const bool active = r <= n && c <= n;
            if (f.visible != active)
                return "visibility" + at();

            // Every text is empty, a digit of a button, or a number or sum.
            const int value = FieldValue(b, r, c);
            const bool plain = f.text.size() < 2 || f.text[0] != '0'; // no leading zero
            if (f.text.empty() ? value != -1 : value < 0 || value > 15 || !plain)
                return "text '" + f.text + "'" + at();
            if (f.colour == clYellow && f.text != "0")
                return "a hint without its 0" + at();
            if (!active)
                continue;

            if (r == n) {
                const int sum = b.aGiven[n][c] ? b.aNumbers[n][c] : -1;
                if (f.colour != clCream || value != sum)
                    return "sum row" + at();
                continue;
            }
            if ((f.colour == clYellow) != b.aGiven[r][c])
                return "hint colour" + at();
            if (f.colour == clWhite && !f.text.empty())
                return "white with a number" + at();
            if (f.colour == clLime && f.text.empty())
                return "lime without a number" + at();
            if (f.colour != clWhite && f.colour != clLime && f.colour != clRed &&
                f.colour != clYellow)
                return "colour" + at();
        }
    }

    const Commands e = b.enabled();
    if (e.bt4 != (n > 3) || e.bt5 != (n > 4))
        return "number buttons";
    const bool playing = e.btDone && e.btClearAll && !e.btShow;
    const bool judged = !e.btDone && !e.btClearAll; // solved, failed, solution shown
    if (!playing && !judged)
        return "commands outside every phase";
    return {};
}

} // namespace nolira::test
